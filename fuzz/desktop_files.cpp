// The files of the desktop the installer reads back; the first byte picks which one the rest
// is. A desktop entry (an earlier install's): the install folder it names is empty or an
// absolute path. user-dirs.dirs, in a fresh temporary folder of this process: the desktop
// folder is an absolute path that does not climb, whatever the file says.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/TemporaryFolder.h"
#include "install/wizard/DesktopEntries.h"
#include "platform/Files.h"
#include "platform/Shell.h"

namespace {

// The home and configuration folders GetShellFolders reads, pointed into the scratch folder.
struct ScratchDesktop {
    ScratchDesktop()
    {
        ::setenv("HOME", (folder.path + "/home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
    }
    FuzzTemporaryFolder folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        const std::string folder = DesktopEntryInstallFolder(text);
        if (!folder.empty() && folder.front() != '\\') std::abort();
        return 0;
    }
    static const ScratchDesktop config;
    std::ofstream(config.folder.path + "/user-dirs.dirs", std::ios::binary | std::ios::trunc) << text;
    const std::string desktop = platform::GetShellFolders().desktop;
    if (desktop.size() < 2 || desktop.front() != '\\' || !platform::IsConfinedRelativePath(desktop.substr(1)))
        std::abort();
    return 0;
}
