// The installer's forms with Qt. This header stays free of Qt so that the installer's entry
// point can create them.
#pragma once
#include <memory>

#include "platform/InstallerForms.h"

class QApplication;
class QDialog;
class QLabel;
class QProgressBar;

namespace platform {

class DesktopInstallerForms : public InstallerForms {
public:
    // Starts Qt unless the process already did. `argc` and `argv` must outlive the forms.
    DesktopInstallerForms(int& argc, char** argv);
    ~DesktopInstallerForms() override;

    int Choose(const ChoiceForm& form) override;
    void ShowProgress(const ProgressState& state) override;
    void CloseProgress() override;
    void Report(std::string_view text, std::string_view caption) override;

private:
    // Declared first so that it outlives the widgets. Null when the process had one already.
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QDialog> progress_;
    QLabel* progressLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
};

// The forms when there is a screen to show them on (an X11 or Wayland display, and Qt not
// told to draw off screen); null otherwise, and the installer works from its command line.
std::unique_ptr<InstallerForms> CreateDesktopInstallerForms(int& argc, char** argv);

}  // namespace platform
