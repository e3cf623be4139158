// The disk, except that no file can be replaced.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

// Passes reads, existence checks, directory creation and removal to the real disk, while
// WriteFileAtomic and AppendToFile always report failure, so saving paths can be tested.
class UnwritableDisk : public platform::FileSystem {
public:
    bool FileExists(std::string_view p) override { return disk.FileExists(p); }
    bool CreateDirectories(std::string_view p) override { return disk.CreateDirectories(p); }
    std::unique_ptr<platform::FileReader> OpenForReading(std::string_view p) override { return disk.OpenForReading(p); }
    bool ReadWholeFile(std::string_view p, std::vector<uint8_t>& out, size_t max) override { return disk.ReadWholeFile(p, out, max); }
    bool WriteFileAtomic(std::string_view, const void*, size_t) override { return false; }
    bool AppendToFile(std::string_view, const void*, size_t) override { return false; }
    bool RemoveFile(std::string_view p) override { return disk.RemoveFile(p); }
    // A reference to the object DiskFileSystem returns; this class does not own it.
    platform::FileSystem& disk = platform::DiskFileSystem();
};
