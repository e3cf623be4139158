// Shortcuts as desktop entry files: the desktop's links in the XDG desktop folder, the
// menu's under the applications folder in a folder per product, with one for the
// uninstaller. Paths are engine paths.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "install/data/SetupConfig.h"
#include "platform/Shell.h"

struct DesktopEntryFile {
    std::string path;     // where the entry file goes
    std::string name;     // shown name
    std::string program;  // the program it starts
};

// Every entry an install with the given choices writes for `installFolder` (no trailing
// backslash), the menu's first. Names that would leave their folder are not listed but
// named in `refused`.
std::vector<DesktopEntryFile> PlanDesktopEntries(const SetupConfig& config, const platform::ShellFolders& shell,
                                                 std::string_view installFolder, bool desktop, bool menu,
                                                 std::vector<std::string>& refused);

// The menu folder: the applications folder and "[START_MENU_FOLDER]"; empty when it would
// leave the applications folder.
std::string MenuFolder(const SetupConfig& config, const platform::ShellFolders& shell);

// The entry file's UTF-8 text. The program runs in `installFolder`.
std::string DesktopEntryText(const DesktopEntryFile& entry, std::string_view installFolder);

// The install folder an entry file's text runs its program in (its Path key), in engine
// form; empty when the text names none or no absolute folder.
std::string DesktopEntryInstallFolder(std::string_view text);

// The installed program's file name, which the uninstall registry entry and menu name.
extern const char* const kUninstallerName;  // "uninstall"
