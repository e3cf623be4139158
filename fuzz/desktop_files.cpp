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

#include "install/wizard/DesktopEntries.h"
#include "platform/Files.h"
#include "platform/Shell.h"

namespace {

// Removed when the process ends normally; libFuzzer's own exits may leave it in the
// system's temporary folder.
struct TemporaryFolder {
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mirth-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        ::setenv("HOME", (path + "/home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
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
    static const TemporaryFolder config;
    std::ofstream(config.path + "/user-dirs.dirs", std::ios::binary | std::ios::trunc) << text;
    const std::string desktop = platform::GetShellFolders().desktop;
    if (desktop.size() < 2 || desktop.front() != '\\' || !platform::IsConfinedRelativePath(desktop.substr(1)))
        std::abort();
    return 0;
}
