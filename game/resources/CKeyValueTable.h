// key=value text tables: the settings file, the pattern table and the extra-mode tables.
// Lines end at CR; blanks are dropped everywhere; "//" starts a comment line; a line is
// split at its first "="; the first occurrence of a key wins.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CArchive;

class CKeyValueTable {
public:
    void Parse(const char* text, size_t length);
    void Clear() { entries_.clear(); }
    // The value of `key`; a missing key is stored with an empty value and that returned.
    const std::string& Get(const std::string& key);
    // Longest table file read; settings files are a few lines.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // Reads the entry `name` of `archive`, or with no archive the regular file at engine
    // path `name` (at most kMaxFileBytes), and parses it. 0 when it cannot be read.
    int LoadFile(const char* name, const CArchive* archive);
    void Set(const std::string& key, const std::string& value) { entries_[key] = value; }
    // Writes one "key=value" line per entry in key order, CR LF ended, replacing the file
    // atomically. 0 when it cannot be written.
    int Save(const char* fileName) const;

    const std::map<std::string, std::string>& Entries() const { return entries_; }

    // The items of a list value, split at its commas (an empty value is one empty item).
    static std::vector<std::string_view> SplitList(std::string_view value);

private:
    void ParseLine(const std::string& line);

    std::map<std::string, std::string> entries_;
};
