// The installer's wizard window and folder dialog as Qt widgets.
#pragma once
#include "platform/WizardWindow.h"

namespace platform {

class DesktopWizardWindows : public WizardWindows {
public:
    void Run(WizardController& controller) override;
    void Grab(WizardController& controller, std::vector<uint32_t>& pixels, int& width, int& height) override;
    bool ChooseFolder(const std::string& start, const std::string& addCaption, std::string& chosen,
                      bool& addName) override;
};

}  // namespace platform
