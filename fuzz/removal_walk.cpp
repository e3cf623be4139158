// Builds an install folder from the input, in a fresh temporary folder of this process:
// folders, files, links to an outside folder and to outside files, and install record lines
// naming any of them (dots, links and the uninstaller's own names included); then removes the
// install, keeping the saves or not. Nothing outside the install folder may change: every
// file of the outside folder and of the home folder keeps its bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/TemporaryFolder.h"
#include "install/data/ParseSetupConfig.h"
#include "install/wizard/RunRemoval.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

const char* const kNames[] = {"a", "b", "save", "sys", "data", "File1.sav", "system.dat", "lnk",
                              "..", ".", "uninstall", "install.rec", "errorlog.txt", "kidoku.dat"};

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The outside files that must survive, with their bytes.
const std::vector<std::string> kOutside = {"outside/keep.txt", "outside/save/File1.sav", "outside/sys/system.dat",
                                           "home/precious.txt"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzTemporaryFolder scratch;
    const fs::path root = fs::path(scratch.path) / "run";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    for (const char* folder : {"outside/save", "outside/sys", "home", "registry", "install"})
        fs::create_directories(root / folder);
    for (const std::string& name : kOutside)
        WriteFile(root / name, "keep");
    WriteFile(root / "install/uninstall", "");

    const bool keepSaves = size > 0 && (data[0] & 1);
    std::vector<fs::path> folders {root / "install"};
    std::string record = "MIRTH INSTALL RECORD 1\r\n";
    for (size_t i = 1; i + 2 < size; i += 3) {
        const fs::path& parent = folders[data[i + 1] % folders.size()];
        const std::string name = kNames[data[i + 2] % std::size(kNames)];
        const fs::path path = parent / name;
        switch (data[i] % 6) {
        case 0:
            if (fs::create_directory(path, ignored)) folders.push_back(path);
            break;
        case 1:
            // Never through a link the input planted: only the removal is under test.
            if (!fs::exists(fs::symlink_status(path))) WriteFile(path, "installed");
            break;
        case 2: fs::create_directory_symlink(root / "outside", path, ignored); break;
        case 3: fs::create_symlink(root / "outside/keep.txt", path, ignored); break;
        default: {
            // A record line naming the path below the install folder.
            const std::string relative = path.lexically_relative(root / "install").string();
            std::string engine = relative;
            for (char& c : engine)
                if (c == '/') c = '\\';
            record += (data[i] % 6 == 4 ? "F " : "D ") + engine + "\r\n";
            break;
        }
        }
    }
    // Unless the input planted something there already (a link is read, never written through).
    if (!fs::exists(fs::symlink_status(root / "install/install.rec"))) WriteFile(root / "install/install.rec", record);

    SetupConfig config;
    ParseSetupConfig("[TITLE]\r\nT\r\n", config, nullptr);
    platform::ShellFolders shell;
    shell.home = platform::EnginePath((root / "home").string());
    shell.programFiles = platform::EnginePath(root.string());
    shell.desktop = shell.home + "\\Desktop";
    shell.applications = shell.home + "\\applications";
    platform::RegistryStore registry((root / "registry").string());
    RemovalPlan plan {&config, platform::EnginePath((root / "install").string()), keepSaves, shell};
    RemovalReport report;
    RunRemoval(plan, registry, [](int) {}, report);

    for (const std::string& name : kOutside) {
        std::ifstream in(root / name, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text != "keep") std::abort();
    }
    return 0;
}
