// The install run: the destination folder, the uninstaller copy, every file entry (folders
// recursively), the install record, the registry values and the shortcuts. Nothing is
// written before the whole configuration has been checked for names that would leave their
// folders.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "install/data/OpenSource.h"
#include "install/data/PackedIndex.h"
#include "install/data/SetupConfig.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

// What the run tells the one who watches it.
class InstallObserver {
public:
    virtual ~InstallObserver() = default;
    // A file or folder (its name in the install folder) is about to be copied.
    virtual void Copying(std::string_view name) = 0;
    // After every chunk: the progress, 0 to 100. False stops the run after this chunk.
    virtual bool Progress(int percent) = 0;
    // A failure that ends the run.
    virtual void Error(std::string_view text, std::string_view caption) = 0;
};

struct InstallPlan {
    const SetupConfig* config = nullptr;
    const PackedIndex* index = nullptr;  // null without packed data
    std::string installerPath;           // the running program
    std::string installerFolder;         // where the medium's files are, ending with a backslash
    std::string destination;             // without a trailing backslash
    bool desktopShortcuts = true;
    bool menuEntries = true;
    platform::ShellFolders shell;
};

enum InstallResult {
    kInstallDone = 0,
    kInstallAborted = 1,  // cancelled, or stopped by an error already reported
};

// The percentage shown for `copied` of `installSize` bytes: 0 without a size.
int CopyPercent(double copied, std::optional<double> installSize);

InstallResult RunInstall(const InstallPlan& plan, platform::RegistryStore& registry, DiscPrompt& prompt,
                         InstallObserver& observer);

// The destination folder without trailing separators.
std::string TrimFolder(std::string_view folder);
