/*
 * Keeps keys in a sorted map from folded component lists to Key records; each Key holds its
 * spelled path and its values, mapped by folded name, so lookups ignore case while the first
 * spelling is kept. Serialize writes the header line, then a K line per key followed by S or D
 * lines for its values, with each string quoted and escaped. Parse reads that back through
 * ParseLine, which attaches values to the latest key, and it leaves the tree empty on any bad
 * line.
 */
#include "platform/core/RegistryTree.h"

#include <algorithm>

#include "platform/AsciiCase.h"
#include "platform/Encoding.h"
#include "platform/HexDigits.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "MIRTH-REGISTRY 1";

// Printable ASCII other than the quote and '%' is kept; every other byte is escaped, so a quoted
// field never holds a quote, a control byte or a newline.
void AppendQuoted(std::string& out, std::string_view bytes)
{
    out += '"';
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c <= 0x7E && c != '"' && c != '%') {
            out += ch;
        } else {
            AppendPercentEscape(out, c);
        }
    }
    out += '"';
}

// Takes one quoted field from the front of `line`, and the space after it unless the
// line ends there.
bool TakeQuoted(std::string_view& line, std::string& out)
{
    out.clear();
    if (line.empty() || line[0] != '"')
        return false;
    // Scanning starts after the opening quote; a missing closing quote, a bad escape or a raw
    // non-printable byte fails the field.
    size_t pos = 1;
    for (;; ++pos) {
        if (pos >= line.size())
            return false;
        char c = line[pos];
        if (c == '"')
            break;
        if (c == '%') {
            // '%' needs two more characters before the line ends; for example, a field ending in
            // "%4" fails.
            if (pos + 2 >= line.size())
                return false;
            int high = HexDigitValue(line[pos + 1]), low = HexDigitValue(line[pos + 2]);
            if (high < 0 || low < 0)
                return false;
            // For example, "%41" gives high 4 and low 1, which is byte 0x41.
            out += static_cast<char>(high << 4 | low);
            pos += 2;
        } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
            return false;
        } else {
            out += c;
        }
    }
    // Past the closing quote, only a single space or the end of the line may follow.
    line.remove_prefix(pos + 1);
    if (!line.empty()) {
        if (line[0] != ' ')
            return false;
        line.remove_prefix(1);
    }
    return true;
}

bool ParseDword(std::string_view field, uint32_t& out)
{
    // Exactly eight hex digits, most significant first; for example, "00000100" gives 256.
    if (field.size() != 8)
        return false;
    out = 0;
    for (char c : field) {
        int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        out = out << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

}  // namespace

// The lookup form of a name: two names that fold alike are the same key or the same value.
std::string RegistryTree::Fold(std::string_view name)
{
    return LowerAsciiChars(name);
}

// Splits on backslashes that are characters of their own, never on a trail byte.
std::vector<std::string_view> RegistryTree::SplitPath(std::string_view path)
{
    std::vector<std::string_view> components;
    size_t start = 0;
    for (size_t pos = 0;;) {
        // Empty parts are dropped, so "a\\\\b" and "\\a\\b\\" give the same components as "a\\b".
        if (pos >= path.size() || path[pos] == '\\') {
            if (pos > start)
                components.push_back(path.substr(start, pos - start));
            if (pos >= path.size())
                return components;
            start = ++pos;
        } else {
            pos += SjisCharLengthByPair(path, pos);
        }
    }
}

// The root path, having no components, maps to the empty id.
RegistryTree::KeyId RegistryTree::IdOf(const std::vector<std::string_view>& components)
{
    KeyId id;
    for (std::string_view component : components)
        id.push_back(Fold(component));
    return id;
}

const RegistryTree::Key* RegistryTree::FindKey(std::string_view path) const
{
    auto found = keys_.find(IdOf(SplitPath(path)));
    return found == keys_.end() ? nullptr : &found->second;
}

RegistryTree::Key* RegistryTree::FindKey(std::string_view path)
{
    auto found = keys_.find(IdOf(SplitPath(path)));
    return found == keys_.end() ? nullptr : &found->second;
}

RegistryTree::Key& RegistryTree::CreateKey(std::string_view path)
{
    KeyId id;
    std::string spelled;
    // The root has an empty id and an empty path, and is added on first use.
    Key* key = &keys_.try_emplace(id, Key{}).first->second;  // the root
    for (std::string_view component : SplitPath(path)) {
        id.push_back(Fold(component));
        std::string childPath = spelled.empty() ? std::string(component) : spelled + "\\" + std::string(component);
        // try_emplace leaves an existing key untouched; for example, creating "Soft\\X" after
        // "SOFT" stores the child as "SOFT\\X".
        key = &keys_.try_emplace(id, Key{childPath, {}}).first->second;
        spelled = key->path;  // an existing key keeps its spelling
    }
    return *key;
}

bool RegistryTree::DeleteKey(std::string_view path)
{
    KeyId id = IdOf(SplitPath(path));
    auto first = keys_.find(id);
    // The empty id is the root, which cannot be deleted.
    if (id.empty() || first == keys_.end())
        return false;
    // Descendants sort right after their ancestor, so they form one run.
    auto last = std::next(first);
    // Ids compare component by component, so {"a"}, {"a","b"} and {"a","b","c"} come before
    // {"ab"}; the run stops at the first id without this prefix.
    while (last != keys_.end() && last->first.size() > id.size() && std::equal(id.begin(), id.end(), last->first.begin()))
        ++last;
    keys_.erase(first, last);
    return true;
}

std::vector<std::string> RegistryTree::Subkeys(std::string_view path) const
{
    KeyId id = IdOf(SplitPath(path));
    std::vector<std::string> names;
    // upper_bound skips the key itself; only ids one component longer are listed, and each name
    // comes from the stored spelling.
    for (auto it = keys_.upper_bound(id); it != keys_.end(); ++it) {
        if (it->first.size() <= id.size() || !std::equal(id.begin(), id.end(), it->first.begin()))
            break;
        if (it->first.size() == id.size() + 1)
            names.emplace_back(SplitPath(it->second.path).back());
    }
    return names;
}

const RegistryTree::Value* RegistryTree::FindValue(const Key& key, std::string_view name)
{
    auto found = key.values.find(Fold(name));
    return found == key.values.end() ? nullptr : &found->second;
}

void RegistryTree::SetValue(Key& key, Value value)
{
    // A new value is inserted under its folded name; an existing one is replaced by the new data
    // but keeps its old name.
    auto [slot, inserted] = key.values.try_emplace(Fold(value.name), value);
    if (!inserted) {
        value.name = slot->second.name;  // keep the first spelling
        slot->second = std::move(value);
    }
}

bool RegistryTree::DeleteValue(Key& key, std::string_view name)
{
    return key.values.erase(Fold(name)) > 0;
}

std::string RegistryTree::Serialize() const
{
    // Keys are written in map order, so a parent always precedes its children. A dword is written
    // as eight hex digits, most significant first.
    std::string out(kHeader);
    out += '\n';
    for (const auto& [id, key] : keys_) {
        out += "K ";
        AppendQuoted(out, key.path);
        out += '\n';
        for (const auto& [folded, value] : key.values) {
            out += value.isDword ? "D " : "S ";
            AppendQuoted(out, value.name);
            out += ' ';
            if (value.isDword) {
                for (int shift = 28; shift >= 0; shift -= 4)
                    out += kHexDigits[(value.dword >> shift) & 15];
            } else {
                AppendQuoted(out, value.text);
            }
            out += '\n';
        }
    }
    return out;
}

bool RegistryTree::ParseLine(std::string_view line, Key*& current)
{
    // Every line is a kind letter, a space, then a quoted field.
    if (line.size() < 2 || line[1] != ' ')
        return false;
    char kind = line[0];
    line.remove_prefix(2);
    std::string field;
    if (!TakeQuoted(line, field))
        return false;
    if (kind == 'K') {
        // A key line creates the key with its ancestors and becomes current; nothing may follow
        // its field.
        current = &CreateKey(field);
        return line.empty();
    }
    // A value line before any key line is rejected, as is any unknown kind letter.
    if (!current || (kind != 'S' && kind != 'D'))
        return false;
    Value value;
    value.name = std::move(field);
    value.isDword = kind == 'D';
    if (value.isDword) {
        if (!ParseDword(line, value.dword))
            return false;
    } else if (!TakeQuoted(line, value.text) || !line.empty()) {
        return false;
    }
    // A repeated value name overwrites the earlier data, keeping the first spelling.
    SetValue(*current, std::move(value));
    return true;
}

bool RegistryTree::Parse(std::string_view text)
{
    // Empty text yields true with an empty tree, and no header is needed then.
    keys_.clear();
    Key* current = nullptr;
    bool sawHeader = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still parsed; a trailing '\r' is dropped, so CRLF files
        // load too.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Until the header is seen, only the exact header line passes; after it, blank lines are
        // allowed.
        bool ok = sawHeader ? line.empty() || ParseLine(line, current) : line == kHeader;
        if (!ok) {
            keys_.clear();
            return false;
        }
        sawHeader = true;
    }
    return true;
}

}  // namespace platform
