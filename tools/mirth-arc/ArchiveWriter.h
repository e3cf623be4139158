// Builds archive images the game reads: header, directory scrambled with the key, then the
// entries stored or LZSS-compressed, in the order given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ArchiveFile {
    std::string name;  // Shift-JIS entry name, at most 32 bytes
    std::vector<uint8_t> content;
};

// Fills `image`; returns an empty string, or what is wrong with the input.
std::string BuildArchive(const std::vector<ArchiveFile>& files, const std::string& key, bool compress,
                         std::vector<uint8_t>& image);
