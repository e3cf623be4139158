/*
 * Implements the file-system interface on the local disk with POSIX calls, turning every engine
 * path into a native one with NativePath first. Most operations pass straight to native helpers;
 * OpenForReading returns a DiskFileReader that owns its stdio stream and keeps the size that fstat
 * gave at open. DiskFileSystem returns one shared instance made on first use.
 */
#include "platform/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/Files.h"
#include "platform/core/NativeFiles.h"

namespace platform {
namespace {

class DiskFileReader : public FileReader {
public:
    DiskFileReader(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
    ~DiskFileReader() override { std::fclose(file_); }
    DiskFileReader(const DiskFileReader&) = delete;
    DiskFileReader& operator=(const DiskFileReader&) = delete;

    uint64_t Size() const override { return size_; }
    bool Seek(uint64_t offset) override
    {
        // Seeking exactly to the end is allowed, past it fails without touching the stream; the
        // size is the one taken at open, so later growth is not seen.
        return offset <= size_ && ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
    }
    bool Read(void* buffer, size_t size) override
    {
        // A short read counts as failure, so callers get every byte asked for or false; a read of
        // 0 bytes always succeeds.
        return size == 0 || std::fread(buffer, 1, size, file_) == size;
    }

private:
    std::FILE* file_;
    uint64_t size_;
};

class Disk : public FileSystem {
public:
    bool FileExists(std::string_view enginePath) override
    {
        struct stat info {};
        // stat follows links; only directories are excluded, so devices and other entries count as
        // files.
        return ::stat(NativePath(enginePath).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
    }
    bool CreateDirectories(std::string_view enginePath) override
    {
        return native::CreateDirectories(NativePath(enginePath));
    }
    std::unique_ptr<FileReader> OpenForReading(std::string_view enginePath) override
    {
        const int fd = native::OpenRegularFile(NativePath(enginePath));
        if (fd < 0)
            return nullptr;
        std::FILE* file = ::fdopen(fd, "rb");
        // If fdopen fails the descriptor is still unowned and closed here; once it succeeds,
        // fclose closes it.
        if (!file) {
            ::close(fd);
            return nullptr;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            std::fclose(file);
            return nullptr;
        }
        return std::make_unique<DiskFileReader>(file, static_cast<uint64_t>(info.st_size));
    }
    bool ReadWholeFile(std::string_view enginePath, std::vector<uint8_t>& out, size_t maxSize) override
    {
        return native::ReadFile(NativePath(enginePath), out, maxSize);
    }
    bool WriteFileAtomic(std::string_view enginePath, const void* data, size_t size) override
    {
        return native::WriteFileAtomic(NativePath(enginePath), data, size);
    }
    bool AppendToFile(std::string_view enginePath, const void* data, size_t size) override
    {
        return native::AppendToFile(NativePath(enginePath), data, size);
    }
    bool RemoveFile(std::string_view enginePath) override
    {
        return ::unlink(NativePath(enginePath).c_str()) == 0;
    }
};

}  // namespace

FileSystem& DiskFileSystem()
{
    static Disk disk;
    return disk;
}

}  // namespace platform
