// Stand-ins for the wizard's desktop in its golden pictures: fixed free space and write
// access, so the pictures do not depend on the machine, and a folder dialog nobody answers.
#pragma once
#include "install/wizard/WizardModel.h"

class SteadyShell : public DesktopWizardShell {
public:
    std::optional<uint64_t> FreeBytes(const std::string&) override { return uint64_t{20} << 30; }
    bool CanCreateIn(const std::string&) override { return true; }
    void OpenDocument(const std::string&) override {}
    void StartProgram(const std::string&, const std::string&) override {}
};

class NoChooser : public FolderChooser {
public:
    bool ChooseFolder(const std::string&, const std::string&, std::string&, bool&) override { return false; }
};
