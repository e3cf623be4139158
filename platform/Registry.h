// A file-backed stand-in for the system registry, shared by `game` and `install`.
// Keys are backslash paths of Shift-JIS bytes ("Software\\Hollin\\Korvaldis_t"); each root
// is kept in one file that is re-read on every call and replaced atomically under a lock,
// so two processes always see each other's writes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryStore {
public:
    // `folder` empty: $MIRTH_REGISTRY_DIR if set, else the user's XDG configuration folder.
    explicit RegistryStore(std::string folder = {});

    bool ReadString(RegistryRoot root, std::string_view key, std::string_view value, std::string& out) const;
    bool ReadDword(RegistryRoot root, std::string_view key, std::string_view value, uint32_t& out) const;
    bool WriteString(RegistryRoot root, std::string_view key, std::string_view value, std::string_view data);
    bool WriteDword(RegistryRoot root, std::string_view key, std::string_view value, uint32_t data);
    bool DeleteValue(RegistryRoot root, std::string_view key, std::string_view value);
    // Removes the key with all its subkeys and values.
    bool DeleteKey(RegistryRoot root, std::string_view key);
    bool KeyExists(RegistryRoot root, std::string_view key) const;
    std::vector<std::string> EnumSubkeys(RegistryRoot root, std::string_view key) const;
    std::vector<std::string> EnumValues(RegistryRoot root, std::string_view key) const;

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace platform
