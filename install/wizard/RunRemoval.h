// The removal of an installed product: what the install record names (files, then folders
// deepest first), the files the game wrote unless the saves are kept, the uninstaller and
// its record, the registry values and keys, and the shortcuts and menu folders the record
// lists. Nothing else in the folder is touched: a folder the user's own files keep full
// stays. A folder is touched only when it is a plain folder holding the uninstaller and a
// sound record, and never when it is the root, the home folder or a folder above it; every
// path inside is walked without following links or entering other file systems.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "install/data/SetupConfig.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

enum RemovalResult {
    kRemovalDone = 0,
    kRemovalRefused = 1,     // the installed folder is no install folder this installer made
    kRemovalIncomplete = 2,  // some of what the install wrote could not be removed
};

struct RemovalReport {
    std::string refusal;              // why nothing was touched
    std::vector<std::string> failed;  // installed entries that could not be removed
    std::vector<std::string> left;    // what else stays in the install folder (saves kept aside)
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

// Removes the install; on kRemovalRefused `report.refusal` says why and nothing is touched.
RemovalResult RunRemoval(const RemovalPlan& plan, platform::RegistryStore& registry, const RemovalProgress& progress,
                         RemovalReport& report);
