// The packed data behind a finished installer: three header bytes (fullPack, hasFiles,
// pictureCount), the configuration as a text block, then, with files, the file list as a
// text block (names joined and ended by CR LF) and one entry per name: a 32-bit
// little-endian size S and S bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PackedIndex {
    std::string exePath;
    uint8_t fullPack = 0;
    uint8_t hasFiles = 0;
    uint8_t pictureCount = 0;
    std::vector<std::string> names;
    // File offset of each entry's size field; fewer than names when the data was cut.
    std::vector<uint64_t> offsets;
};

// Compressed entries claiming more than this are refused, never allocated.
constexpr uint64_t kMaxExpandedEntry = uint64_t{1} << 30;

enum PackedResult {
    kPackedOk = 0,
    kPackedUnreadable = 1,  // the file cannot be opened or read
    kPackedDamaged = 2,     // the header or a text block does not fit
};

// Reads the header, the configuration text and the file list at `start` of `exePath`, and
// notes where each entry lies. An entry reaching past the end of the file ends the index.
PackedResult ReadPackedIndex(std::string_view exePath, uint64_t start, PackedIndex& index, std::string& configText);

// The list position of `name` (letter case aside, backslashes and slashes alike) among the
// indexed entries; none when it is not packed.
std::optional<size_t> FindPackedEntry(const PackedIndex& index, std::string_view name);

// The size of entry `entry` and the offset of its bytes.
bool PackedEntryExtent(const PackedIndex& index, size_t entry, uint64_t& dataOffset, uint64_t& size);

// The S bytes of an entry.
bool ReadPackedEntry(const PackedIndex& index, size_t entry, std::vector<uint8_t>& bytes);

// How much of the installer the uninstaller copy keeps: all of it unless fully packed,
// then everything before the first installed file.
uint64_t UninstallerCopyLength(const PackedIndex& index, uint64_t exeSize);

// Splits a file list block into its names.
std::vector<std::string> SplitPackedList(std::string_view list);
