// The installer. Started without arguments in an authoring folder where there is a screen,
// it shows its authoring menu; otherwise its command line runs authoring actions and
// reads built installers.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "install/data/AuthoringMode.h"
#include "install/data/ConfigSource.h"
#include "install/data/InstallerCommands.h"
#include "platform/Files.h"
#include "platform/installer/DesktopInstallerForms.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() && ChooseConfigSource(platform::ExecutablePath(), platform::CurrentDirectory()).source ==
                            ConfigSource::Authoring) {
        if (auto forms = platform::CreateDesktopInstallerForms(argc, argv)) {
            AuthoringSetup setup{platform::ExecutablePath(), platform::CurrentDirectory(),
                                 static_cast<uint32_t>(std::time(nullptr)), {}};
            setup.installCheck = [&forms](const SetupConfig&) {
                forms->Report("The install wizard is not available in this build yet.", kAbortCaption);
                return 1;
            };
            return RunAuthoringMode(*forms, setup);
        }
    }
    return RunInstallerCommand(args, std::cout, std::cerr);
}
