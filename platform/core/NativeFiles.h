// File operations on native paths (UTF-8, slashes), shared by the engine-path file layer,
// the registry store and the lock files. Errors are reported by result, never thrown.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::native {

// Opens a regular file for reading; -1 for anything else. A FIFO or device is never
// waited on: the open does not block and the type is checked on the opened file.
int OpenRegularFile(const std::string& path);
// Reads a whole regular file; false for anything else and for a file larger than
// `maxSize`, which is refused before any of it is read.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize = SIZE_MAX);
// Temporary file beside the target under an unpredictable name, created exclusively (an
// existing file or link is never followed), flushed to disk, renamed over the target; the
// folder entry is flushed too. A replaced regular file keeps its permission bits except setuid and setgid; a
// replaced link lends nothing from its target.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
// Removes the temporary files that writers killed during WriteFileAtomic left beside
// `path`. Only for callers that hold a lock keeping every other writer of `path` out.
void RemoveStaleTemporaries(const std::string& path);
bool AppendToFile(const std::string& path, const void* data, size_t size);
// The folder part of a path ("." without a slash).
std::string_view ParentOf(std::string_view path);
// Flushes a folder's entries to disk.
void SyncFolder(std::string_view folder);
// A fresh, exclusively created temporary file beside `path`; fills `tempPath`.
int CreateTempBeside(const std::string& path, std::string& tempPath);
// True when `name` is a name CreateTempBeside gives (the target's name, ".tmp" and sixteen
// lower-case hex digits); `target` is then the name of the file it was to replace.
bool IsTempName(std::string_view name, std::string_view& target);
// Creates the folder and its missing parents with `mode`; true when it is a folder after.
bool CreateDirectories(const std::string& path, unsigned mode = 0777);

}  // namespace platform::native
