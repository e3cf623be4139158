// Files by engine path. Engine paths are Windows-style Shift-JIS strings ("sys\\setting.ini",
// "C:\\..." never occurs here: install folders are native folders written back in engine
// form); they become native paths (slashes, UTF-8) only here. File contents come from the
// current back end's file system (platform/FileSystem.h): the disk, or memory in tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace platform {

// Lossless both ways for every native path: characters Shift-JIS cannot hold travel as
// escapes (see Utf8ToSjisLossless), so a folder named in any script still works.
std::string NativePath(std::string_view enginePath);
std::string EnginePath(std::string_view nativePath);
// An engine path as a person reads it in a message: as the system writes it (slashes), in
// the Shift-JIS every message is made of.
std::string ShownPath(std::string_view enginePath);

// The current folder in engine form, ending with a backslash.
std::string CurrentDirectory();
// The running program in engine form; empty when it cannot be told.
std::string ExecutablePath();
// The folder of the running program in engine form, ending with a backslash.
std::string ExecutableFolder();

// True for anything but a folder.
bool FileExists(std::string_view enginePath);
// Creates the folder and its parents; true when it exists afterwards.
bool CreateDirectories(std::string_view enginePath);
// Reads a regular file (never waiting on a FIFO or device); false for a file larger than
// `maxSize`, before any of it is read.
bool ReadWholeFile(std::string_view enginePath, std::vector<uint8_t>& out, size_t maxSize = SIZE_MAX);
// Writes to a temporary file beside the target, flushes it and renames it over the target,
// so a crash leaves either the old or the new file, never half of one.
bool WriteFileAtomic(std::string_view enginePath, const void* data, size_t size);
bool AppendToFile(std::string_view enginePath, const void* data, size_t size);
// False when nothing was removed (missing file included).
bool RemoveFile(std::string_view enginePath);

// True when `relative` (engine form; either separator) names something inside a folder:
// not empty, not absolute, no drive, no ".." component, not the folder itself ("."). Used for names that come from
// content.
bool IsConfinedRelativePath(std::string_view relative);

// A read-only file opened by engine path; reads are exact (a short read is a failure).
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool Open(std::string_view enginePath);
    void Close();
    bool IsOpen() const { return reader_ != nullptr; }
    uint64_t Size() const;
    bool Seek(uint64_t offset);
    bool Read(void* buffer, size_t size);

private:
    std::unique_ptr<FileReader> reader_;
};

}  // namespace platform
