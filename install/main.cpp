// The installer. Started with the configuration it carries, it shows the wizard; with
// --silent it installs or uninstalls without a window; its other commands run authoring
// actions and read built installers.
#include <iostream>
#include <string>
#include <vector>

#include "install/data/InstallerCommands.h"
#include "install/wizard/SilentMode.h"
#include "install/wizard/WizardProgram.h"
#include "platform/desktop/DesktopHost.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsSilentCommand(args))
        return RunSilentProgram(args, std::cout, std::cerr);
    if (args.empty() && HasWizardConfiguration()) {
        platform::DesktopOptions options;
        options.withoutSound = true;
        platform::DesktopHost host(argc, argv, options);
        const auto windows = platform::CreateDesktopWizardWindows();
        return RunWizardProgram(*windows, host.messageBoxes(), std::cerr);
    }
    return RunInstallerCommand(args, std::cout, std::cerr);
}
