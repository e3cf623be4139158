// The files packed behind an installer, as the listing and extraction commands see them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/data/PackedIndex.h"
#include "install/data/SetupConfig.h"

// Whether entry `entry` holds compManager output: page pictures always do, installed
// files as their "[FILES]" entry (or the folder entry above them) says.
bool PackedEntryIsCompressed(const SetupConfig& config, const PackedIndex& index, size_t entry);

// The bytes entry `entry` stands for, expanded when compressed.
bool ReadPackedFile(const SetupConfig& config, const PackedIndex& index, size_t entry, std::vector<uint8_t>& bytes);

// The size entry `entry` stands for, read from its header without expanding it; false for
// an entry that cannot be read or a compressed one without a header.
bool PackedFileSize(const SetupConfig& config, const PackedIndex& index, size_t entry, uint64_t& size);

// Writes every indexed entry under `folder` (engine form, ending with a backslash).
// Names that would leave the folder, or reach it through a link, are refused and listed
// in `refused`; false when anything was refused or could not be written.
bool ExtractPackedFiles(const SetupConfig& config, const PackedIndex& index, std::string_view folder,
                        std::vector<std::string>& refused);
