// The installer. Started with the configuration it carries, it shows the wizard; started
// without arguments in an authoring folder where there is a screen, its authoring menu; with
// --silent it installs or uninstalls without a window; its other commands run authoring
// actions and read built installers.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "install/data/AuthoringMode.h"
#include "install/data/ConfigSource.h"
#include "install/data/InstallerCommands.h"
#include "install/wizard/SilentMode.h"
#include "install/wizard/WizardProgram.h"
#include "platform/Files.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/installer/DesktopInstallerForms.h"

namespace {

platform::DesktopOptions WizardOptions()
{
    platform::DesktopOptions options;
    options.withoutSound = true;
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsSilentCommand(args))
        return RunSilentProgram(args, std::cout, std::cerr);
    if (args.empty() && HasWizardConfiguration()) {
        platform::DesktopHost host(argc, argv, WizardOptions());
        const auto windows = platform::CreateDesktopWizardWindows();
        return RunWizardProgram(*windows, host.messageBoxes(), std::cerr);
    }
    if (args.empty() && ChooseConfigSource(platform::ExecutablePath(), platform::CurrentDirectory()).source ==
                            ConfigSource::Authoring) {
        if (auto forms = platform::CreateDesktopInstallerForms(argc, argv)) {
            AuthoringSetup setup{platform::ExecutablePath(), platform::CurrentDirectory(),
                                 static_cast<uint32_t>(std::time(nullptr)), {}};
            setup.installCheck = [&](const SetupConfig&) {
                platform::DesktopHost host(argc, argv, WizardOptions());
                const auto windows = platform::CreateDesktopWizardWindows();
                return RunInstallCheck(setup.exePath, setup.folder, *windows, host.messageBoxes(), std::cerr);
            };
            return RunAuthoringMode(*forms, setup);
        }
    }
    return RunInstallerCommand(args, std::cout, std::cerr);
}
