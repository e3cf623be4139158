// The installer. Its command line runs authoring actions and reads built installers; with
// --silent it installs or uninstalls without a window.
#include <iostream>
#include <string>
#include <vector>

#include "install/data/InstallerCommands.h"
#include "install/wizard/SilentMode.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsSilentCommand(args))
        return RunSilentProgram(args, std::cout, std::cerr);
    return RunInstallerCommand(args, std::cout, std::cerr);
}
