/*
 * Takes the installer-wide named mutex and returns it, or null when it is not obtained; a creation
 * problem is always printed, but the busy notice only when standard error is a terminal.
 */
#include "install/wizard/InstallerInstance.h"

#include <string>

#include "platform/Shell.h"

const char* const kInstallerMutexName = "COMMON_INSTALL_MUTEX";

std::unique_ptr<platform::NamedMutex> TakeInstallerMutex(std::ostream& err)
{
    std::string problem;
    std::unique_ptr<platform::NamedMutex> mutex = platform::NamedMutex::Create(kInstallerMutexName, &problem);
    if (!mutex && !problem.empty())
        err << "install: " << problem << "\n";
    else if (!mutex && platform::StandardErrorIsTerminal())
        err << "install: another installer is running\n";
    return mutex;
}
