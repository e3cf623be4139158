// The installer. Its command line runs authoring actions and reads built installers.
#include <iostream>
#include <string>
#include <vector>

#include "install/data/InstallerCommands.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunInstallerCommand(args, std::cout, std::cerr);
}
