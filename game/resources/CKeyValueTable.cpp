/*
 * Turns key=value text into a sorted map and back. LoadFile reads the bytes from an archive entry
 * or a plain file and hands them to Parse, which drops spaces and tabs, breaks lines at CR and
 * gives each line to ParseLine; Save writes the map back out in key order.
 */
#include "game/resources/CKeyValueTable.h"

#include <cstdint>
#include <vector>

#include "game/resources/CArchive.h"
#include "platform/Files.h"

void CKeyValueTable::ParseLine(const std::string& line)
{
    if (line.compare(0, 2, "//") == 0) return;
    const size_t equals = line.find('=');
    // A line with no "=" or with nothing after it is dropped, so "a=" stores nothing.
    if (equals == std::string::npos || equals + 1 == line.size()) return;
    entries_.emplace(line.substr(0, equals), line.substr(equals + 1));  // first one wins
}

void CKeyValueTable::Parse(const char* text, size_t length)
{
    std::string line;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\r') {
            ParseLine(line);
            line.clear();
            // CR LF counts as one break; a lone LF is not a break and stays inside the line.
            if (i + 1 < length && text[i + 1] == '\n') ++i;
        } else if (c != ' ' && c != '\t') {
            line += c;
        }
    }
    // The last line is parsed even without a closing CR.
    ParseLine(line);
}

const std::string& CKeyValueTable::Get(const std::string& key)
{
    return entries_.try_emplace(key).first->second;
}

int CKeyValueTable::LoadFile(const char* name, const CArchive* archive)
{
    if (!name) return 0;
    std::vector<uint8_t> bytes;
    if (archive) {
        uint32_t size = 0;
        if (!archive->GetSize(name, &size)) return 0;
        bytes.resize(size);
        if (!archive->Read(name, bytes.data())) return 0;
    } else if (!platform::ReadWholeFile(name, bytes, kMaxFileBytes)) {
        return 0;
    }
    Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return 1;
}

int CKeyValueTable::Save(const char* fileName) const
{
    if (!fileName) return 0;
    std::string text;
    for (const auto& [key, value] : entries_) {
        text += key;
        text += '=';
        text += value;
        text += "\r\n";
    }
    return platform::WriteFileAtomic(fileName, text.data(), text.size()) ? 1 : 0;
}

std::vector<std::string_view> CKeyValueTable::SplitList(std::string_view value)
{
    std::vector<std::string_view> items;
    while (true) {
        const size_t comma = value.find(',');
        // "a,,b" gives "a", "", "b"; each item views the caller's storage, which must outlive the
        // result.
        items.push_back(value.substr(0, comma));
        if (comma == std::string_view::npos) return items;
        value.remove_prefix(comma + 1);
    }
}
