// Where the engine's files live. The back end chooses: the desktop reads and writes the disk;
// tests and fuzzing can serve byte buffers from memory instead, so a parser is fed without a
// temporary folder. Paths are engine paths (platform/Files.h), reached through the free
// functions there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// One file opened for reading; reads are exact (a short read is a failure).
class FileReader {
public:
    virtual ~FileReader() = default;
    virtual uint64_t Size() const = 0;
    // False past the end.
    virtual bool Seek(uint64_t offset) = 0;
    virtual bool Read(void* buffer, size_t size) = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // True for anything but a folder.
    virtual bool FileExists(std::string_view enginePath) = 0;
    // Creates the folder and its parents; true when it exists afterwards.
    virtual bool CreateDirectories(std::string_view enginePath) = 0;
    // Null when the path names no regular file that can be read. Never waits on a FIFO or
    // a device.
    virtual std::unique_ptr<FileReader> OpenForReading(std::string_view enginePath) = 0;
    // False for anything but a regular file of at most `maxSize` bytes.
    virtual bool ReadWholeFile(std::string_view enginePath, std::vector<uint8_t>& out, size_t maxSize) = 0;
    // Replaces the file as a whole: afterwards it holds either the old or the new bytes,
    // never half of them.
    virtual bool WriteFileAtomic(std::string_view enginePath, const void* data, size_t size) = 0;
    virtual bool AppendToFile(std::string_view enginePath, const void* data, size_t size) = 0;
    // False when nothing was removed (missing file included).
    virtual bool RemoveFile(std::string_view enginePath) = 0;
};

// The machine's own files.
FileSystem& DiskFileSystem();

}  // namespace platform
