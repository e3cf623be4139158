// Installs from packed data the input makes, in a fresh temporary folder of this process: the
// input up to its first NUL byte is the packed file list (hostile names: "..", absolute,
// deep, the uninstaller's own, folders and files of the same name), the rest the entries'
// bytes. Whatever the list says, nothing outside the install folder may change: the files
// beside it keep their bytes and no new ones appear there.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fuzz/TemporaryFolder.h"
#include "install/data/PackedIndex.h"
#include "install/data/ParseSetupConfig.h"
#include "install/data/TextBlock.h"
#include "install/wizard/InstallRun.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

class Quiet : public InstallObserver, public DiscPrompt {
public:
    void Copying(std::string_view) override {}
    bool Progress(int) override { return true; }
    void Error(std::string_view, std::string_view) override {}
    bool AskForDisc(std::string_view) override { return false; }
};

// Everything below `root` but the install folder and the sandbox's own stores.
std::set<std::string> Outside(const fs::path& root)
{
    std::set<std::string> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).string();
        if (relative == "dest" || relative == "registry") {
            it.disable_recursion_pending();
            continue;
        }
        found.insert(relative);
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzTemporaryFolder scratch;
    const fs::path root = fs::path(scratch.path) / "run";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directories(root / "outside");
    fs::create_directories(root / "registry");
    std::ofstream(root / "outside/keep.txt") << "keep";

    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string list = input.substr(0, nul);
    const std::string bytes = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    std::vector<uint8_t> setup = {1, 1, 0};
    for (const auto& block : {MakeTextBlock(3, "[TITLE]\r\nT\r\n[FILES]\r\n0,0,d,\r\n0,0,f,\r\n\r\n"),
                              MakeTextBlock(4, list)})
        setup.insert(setup.end(), block.begin(), block.end());
    // Each entry takes the next few bytes, its size from the first.
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = std::min<size_t>(static_cast<uint8_t>(bytes[at]) % 8, bytes.size() - at - 1);
        setup.insert(setup.end(), {static_cast<uint8_t>(length), 0, 0, 0});
        setup.insert(setup.end(), bytes.begin() + at + 1, bytes.begin() + at + 1 + length);
        at += 1 + length;
    }
    std::ofstream(root / "setup", std::ios::binary).write(reinterpret_cast<const char*>(setup.data()), setup.size());
    const std::set<std::string> before = Outside(root);

    PackedIndex index;
    std::string text;
    SetupConfig config;
    if (ReadPackedIndex(platform::EnginePath((root / "setup").string()), 0, index, text) != kPackedOk ||
        ParseSetupConfig(text, config, nullptr).result != kSetupParsed)
        return 0;
    InstallPlan plan;
    plan.config = &config;
    plan.index = &index;
    plan.installerPath = platform::EnginePath((root / "setup").string());
    plan.installerFolder = platform::EnginePath(root.string()) + "\\";
    plan.destination = platform::EnginePath((root / "dest").string());
    plan.desktopShortcuts = plan.menuEntries = false;
    plan.shell.home = platform::EnginePath((root / "home").string());
    plan.shell.programFiles = platform::EnginePath(root.string());
    platform::RegistryStore registry((root / "registry").string());
    Quiet quiet;
    RunInstall(plan, registry, quiet, quiet);

    std::ifstream in(root / "outside/keep.txt");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (kept != "keep" || Outside(root) != before) std::abort();
    return 0;
}
