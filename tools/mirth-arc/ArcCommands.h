// The three commands of mirth-arc over native (UTF-8) paths. Each returns the exit status
// (0 or 1) and reports errors on `err`.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Packs `files` under their base names (converted to Shift-JIS) into `archive`.
int PackArchive(const std::string& archive, const std::vector<std::string>& files, const std::string& key,
                bool compress, std::ostream& err);
// One line per directory entry in file order: position, name, unpacked size, stored size;
// control characters and backslashes in names are escaped (\xNN, \\).
int ListArchive(const std::string& archive, const std::string& key, std::ostream& out, std::ostream& err);
// Writes the named entries (all when `names` is empty) into `folder`, never outside it.
// Damaged entries are reported by name and give status 1; the others are still written.
// Stops before passing `maxOutput` bytes in all (0: 16 times the archive's size).
int ExtractArchive(const std::string& archive, const std::string& key, const std::string& folder,
                   const std::vector<std::string>& names, std::ostream& err, uint64_t maxOutput = 0);
