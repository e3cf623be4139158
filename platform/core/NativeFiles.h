// File operations on native paths (UTF-8, slashes), shared by the engine-path file layer,
// the registry store and the lock files. Errors are reported by result, never thrown.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::native {

bool ReadFile(const std::string& path, std::vector<uint8_t>& out);
// Temporary file beside the target (created exclusively, so an existing file or link is
// never followed), flushed to disk, renamed over the target; the folder entry is flushed
// too. A replaced file keeps its permission bits.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
bool AppendToFile(const std::string& path, const void* data, size_t size);
// Creates the folder and its missing parents with `mode`; true when it is a folder after.
bool CreateDirectories(const std::string& path, unsigned mode = 0777);

}  // namespace platform::native
