// The removal of an installed product: what the install record names (files, then folders
// deepest first), the save data unless kept, the uninstaller and its record, the registry
// values and keys, and the shortcuts and menu folders the record lists. A folder is touched
// only when it is a plain folder holding the uninstaller and the record, and never when it
// is the root, the home folder or a folder above it; links are removed as links, and no
// other file system is entered.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "install/data/SetupConfig.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

enum RemovalResult {
    kRemovalDone = 0,
    kRemovalRefused = 1,  // the installed folder is no install folder this installer made
};

struct RemovalPlan {
    const SetupConfig* config = nullptr;
    std::string installFolder;  // "InstallDir", without a trailing backslash
    bool keepSaves = false;     // "セーブデータを残す"
    platform::ShellFolders shell;
};

// Told after every removed entry with the progress, 0 to 100.
using RemovalProgress = std::function<void(int percent)>;

// Why `folder` may not be removed; empty when it may.
std::string RemovalRefusal(std::string_view folder, const platform::ShellFolders& shell);

// Removes the install; on kRemovalRefused `refusal` says why and nothing is touched.
RemovalResult RunRemoval(const RemovalPlan& plan, platform::RegistryStore& registry, const RemovalProgress& progress,
                         std::string& refusal);
