// Where the installer put the game: the install folder and the five archive paths, read
// from the registry store under the product's key.
#pragma once
#include <cstdint>
#include <string>

namespace platform {
class RegistryStore;
}

struct InstallInfo {
    std::string installPath;  // engine form, ends with a backslash
    std::string pictArc;
    std::string scriptArc;
    std::string bgmArc;
    std::string voiceArc;
    std::string seArc;
    uint32_t installType = 0;  // kept as the installer wrote it
    std::string mediaType;     // kept as the installer wrote it
};

// True when all eight values were read. Otherwise shows the not-installed message.
bool ReadInstallInfo(const platform::RegistryStore& registry, InstallInfo& info);
