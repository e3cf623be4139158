/*
 * Reads the install folder, the five archive paths, the install type and the media type from the
 * current user's registry under the product's key. It reports a missing install with a message
 * box.
 */
#include "game/engine/InstallInfo.h"

#include <utility>

#include "game/engine/ProductDefinition.h"
#include "platform/Host.h"
#include "platform/Registry.h"

namespace {

// The values were read into 260-byte buffers: a longer one does not fit and is unreadable.
constexpr size_t kMaxValueLength = 259;

// The archive paths are listed as member pointers, so a single loop reads each one into its
// InstallInfo field.
bool ReadValues(const platform::RegistryStore& registry, const std::string& key, InstallInfo& info)
{
    constexpr auto root = platform::RegistryRoot::CurrentUser;
    const std::pair<const char*, std::string InstallInfo::*> paths[] = {
        {"INSTALL_PATH", &InstallInfo::installPath}, {"PICT_ARC", &InstallInfo::pictArc},
        {"SCRIPT_ARC", &InstallInfo::scriptArc},     {"BGM_ARC", &InstallInfo::bgmArc},
        {"VOICE_ARC", &InstallInfo::voiceArc},       {"SE_ARC", &InstallInfo::seArc},
    };
    // A missing key fails before any value is read; values that were already read stay in `info`.
    if (!registry.KeyExists(root, key)) return false;
    for (const auto& [name, field] : paths) {
        std::string& value = info.*field;
        // Any value that is missing, or longer than the limit, fails the whole read.
        if (!registry.ReadString(root, key, name, value) || value.size() > kMaxValueLength) return false;
    }
    return registry.ReadDword(root, key, "INSTALL_TYPE", info.installType) &&
           registry.ReadString(root, key, "MEDIA_TYPE", info.mediaType) && info.mediaType.size() <= kMaxValueLength;
}

}  // namespace

bool ReadInstallInfo(const platform::RegistryStore& registry, InstallInfo& info)
{
    const ProductDefinition& product = Product();
    if (ReadValues(registry, product.registryKey, info)) return true;
    // The message is the product title followed by fixed Shift-JIS text, so it follows any title
    // override.
    const std::string text = product.title + "\x82\xaa\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42";  // "がインストールされていません。"
    MessageBoxA(nullptr, text.c_str(), product.title.c_str(), MB_OK | MB_ICONERROR);
    return false;
}
