// The registry values an installation writes, derived from its configuration.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/data/SetupConfig.h"
#include "platform/Registry.h"

struct SetupRegistryWrite {
    platform::RegistryRoot root = platform::RegistryRoot::LocalMachine;
    std::string key;  // backslash path from the root
    std::string name;
    bool isString = true;
    std::string text;
    uint32_t number = 0;
};

// The product key's "InstallDir", the uninstall entry and the free values, in that order.
// `installFolder` is the folder as typed, without a trailing backslash; the uninstall entry
// names `uninstaller` in it.
std::vector<SetupRegistryWrite> SetupRegistryWrites(const SetupConfig& config, std::string_view installFolder,
                                                    std::string_view uninstaller);

// "software\\<[REG_HOME]>"; empty without "[REG_HOME]".
std::string ProductRegistryKey(const SetupConfig& config);
// "software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\<title>".
std::string UninstallRegistryKey(const SetupConfig& config);

// The first "%INSTALL_DIR%" of `value` replaced by the install folder.
std::string ExpandInstallDir(std::string_view value, std::string_view installFolder);

// The application title and wizard caption: the title and " セットアップ" (full-width space).
std::string SetupCaption(const SetupConfig& config);
// The check box of the folder page: "選択したフォルダに\\<name>を追加する。".
std::string AddFolderCaption(const SetupConfig& config);
