// One registry root in memory and its file form. Key and value names compare with ASCII
// case folded (over whole Shift-JIS characters) and keep the spelling they were made with.
//
// File form, one record a line, every field quoted, bytes outside printable ASCII and the
// characters '"' and '%' written as %XX:
//   MIRTH-REGISTRY 1
//   K "Software\Hollin\Korvaldis_t"
//   S "INSTALL_PATH" "/home/u/Korvaldis\"
//   D "INSTALL_TYPE" 00000001
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RegistryTree {
public:
    struct Value {
        std::string name;
        bool isDword = false;
        std::string text;
        uint32_t dword = 0;
    };
    struct Key {
        std::string path;                     // components joined by backslashes
        std::map<std::string, Value> values;  // by folded name
    };

    // Replaces the contents with the file form; false (and empty) when it is damaged.
    bool Parse(std::string_view text);
    std::string Serialize() const;

    // `path` is a backslash path; empty components are ignored, "" is the root itself.
    const Key* FindKey(std::string_view path) const;
    Key* FindKey(std::string_view path);
    // Finds or creates the key and its missing parents.
    Key& CreateKey(std::string_view path);
    // Removes the key with all its subkeys; false for the root or a missing key.
    bool DeleteKey(std::string_view path);
    // Names of the direct subkeys, in folded order.
    std::vector<std::string> Subkeys(std::string_view path) const;

    static const Value* FindValue(const Key& key, std::string_view name);
    static void SetValue(Key& key, Value value);
    static bool DeleteValue(Key& key, std::string_view name);

    // True for a path with no components: the root itself, which always exists.
    static bool IsRoot(std::string_view path) { return SplitPath(path).empty(); }
    // ASCII letters lowered; the second byte of a two-byte character is kept as it is.
    static std::string Fold(std::string_view name);

private:
    using KeyId = std::vector<std::string>;  // folded components; children sort after parents

    static std::vector<std::string_view> SplitPath(std::string_view path);
    static KeyId IdOf(const std::vector<std::string_view>& components);
    bool ParseLine(std::string_view line, Key*& current);

    std::map<KeyId, Key> keys_;
};

}  // namespace platform
