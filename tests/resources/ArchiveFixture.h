// Raw archive images built byte by byte, so damaged archives can be made on purpose.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/common/TempFolder.h"

struct RawEntry {
    std::string name;  // up to 32 bytes; exactly 32 fills the field with no NUL
    uint32_t unpackedSize = 0;
    uint32_t storedSize = 0;
    uint32_t offset = 0;
};

inline void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Header and directory, scrambled with `key`; the caller appends the data.
inline std::vector<uint8_t> BuildArchiveHead(const std::vector<RawEntry>& entries, uint32_t compressed,
                                             const std::string& key)
{
    std::vector<uint8_t> out;
    PutLe32(out, static_cast<uint32_t>(entries.size()));
    PutLe32(out, compressed);
    std::vector<uint8_t> directory;
    for (const RawEntry& e : entries) {
        std::vector<uint8_t> name(32, 0);
        std::copy(e.name.begin(), e.name.end(), name.begin());
        directory.insert(directory.end(), name.begin(), name.end());
        PutLe32(directory, e.unpackedSize);
        PutLe32(directory, e.storedSize);
        PutLe32(directory, e.offset);
    }
    for (size_t i = 0; i < directory.size() && !key.empty(); ++i)
        directory[i] = static_cast<uint8_t>(directory[i] - static_cast<uint8_t>(key[i % key.size()]));
    out.insert(out.end(), directory.begin(), directory.end());
    return out;
}

// A stored (uncompressed) archive of the given names and contents, laid out in order.
inline std::vector<uint8_t> BuildStoredArchive(const std::vector<std::pair<std::string, std::string>>& files,
                                               const std::string& key)
{
    std::vector<RawEntry> entries;
    uint32_t offset = static_cast<uint32_t>(8 + 44 * files.size());
    for (const auto& [name, content] : files) {
        const auto size = static_cast<uint32_t>(content.size());
        entries.push_back({name, size, size, offset});
        offset += size;
    }
    std::vector<uint8_t> out = BuildArchiveHead(entries, 0, key);
    for (const auto& file : files) out.insert(out.end(), file.second.begin(), file.second.end());
    return out;
}
