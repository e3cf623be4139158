/*
 * Derives an installation's registry writes and the wizard's captions from a SetupConfig.
 * SetupRegistryWrites builds the list from ProductRegistryKey and UninstallRegistryKey, then adds
 * the configuration's free values under one key, expanding the install folder marker in string
 * values.
 */
#include "install/data/SetupRegistry.h"

namespace {

// Keys in the configuration are written from the root with a leading backslash; the
// store names them without it.
std::string FromRoot(std::string_view key)
{
    // Strips every leading backslash, not just one, so two backslashes before a\b both go and
    // leave a\b; an empty or all-backslash key comes back empty.
    while (!key.empty() && key.front() == '\\')
        key.remove_prefix(1);
    return std::string(key);
}

}  // namespace

std::string ProductRegistryKey(const SetupConfig& config)
{
    // An empty productKey gives an empty key, which SetupRegistryWrites takes as no product key
    // and so writes no InstallDir.
    return config.productKey.empty() ? std::string {} : "software\\" + config.productKey;
}

std::string UninstallRegistryKey(const SetupConfig& config)
{
    return "software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + config.title;
}

std::string ExpandInstallDir(std::string_view value, std::string_view installFolder)
{
    static constexpr std::string_view kMarker = "%INSTALL_DIR%";
    std::string text(value);
    // Only the first marker is replaced: "%INSTALL_DIR%\bin" with folder "C:\App" gives
    // "C:\App\bin"; a value without the marker comes back unchanged.
    if (const size_t at = text.find(kMarker); at != std::string::npos)
        text.replace(at, kMarker.size(), installFolder);
    return text;
}

std::vector<SetupRegistryWrite> SetupRegistryWrites(const SetupConfig& config, std::string_view installFolder,
                                                    std::string_view uninstaller)
{
    using platform::RegistryRoot;
    std::vector<SetupRegistryWrite> writes;
    if (const std::string productKey = ProductRegistryKey(config); !productKey.empty())
        writes.push_back({RegistryRoot::LocalMachine, productKey, "InstallDir", true, std::string(installFolder), 0});
    const std::string uninstallKey = UninstallRegistryKey(config);
    writes.push_back({RegistryRoot::LocalMachine, uninstallKey, "DisplayName", true, config.title, 0});
    // Appended: GCC 12 warns falsely (-Wrestrict) about "\"" + std::string.
    std::string uninstallCommand = "\"";
    uninstallCommand.append(installFolder).append("\\").append(uninstaller).append("\"");
    writes.push_back({RegistryRoot::LocalMachine, uninstallKey, "UninstallString", true, uninstallCommand, 0});
    if (config.freeRegistryRoot == SetupRegistryRoot::None)
        return writes;
    // Once None has returned, any root other than CurrentUser goes to LocalMachine.
    const RegistryRoot root = config.freeRegistryRoot == SetupRegistryRoot::CurrentUser ? RegistryRoot::CurrentUser
                                                                                         : RegistryRoot::LocalMachine;
    const std::string key = FromRoot(config.freeRegistryKey);
    for (const SetupRegistryValue& value : config.freeRegistryValues) {
        // Values of any other kind are written as numbers, converted to uint32_t, with empty text.
        if (value.kind == SetupRegistryValue::Kind::String)
            writes.push_back({root, key, value.name, true, ExpandInstallDir(value.text, installFolder), 0});
        else
            writes.push_back({root, key, value.name, false, {}, static_cast<uint32_t>(value.number)});
    }
    return writes;
}

std::string SetupCaption(const SetupConfig& config)
{
    return config.title + "\x81\x40\x83\x5a\x83\x62\x83\x67\x83\x41\x83\x62\x83\x76";  // "　セットアップ"
}

std::string AddFolderCaption(const SetupConfig& config)
{
    return "\x91\x49\x91\xf0\x82\xb5\x82\xbd\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xc9"  // "選択したフォルダに"
           "\\" + config.installDirName +
           "\x82\xf0\x92\xc7\x89\xc1\x82\xb7\x82\xe9\x81\x42";  // "を追加する。"
}
