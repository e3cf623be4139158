/*
 * Stores each file as a shared, immutable byte vector in a map under one mutex. Writes build a new
 * vector and swap it into the file's slot. A reader from OpenForReading holds its own reference to
 * the vector, so later writes and removals never change what it reads. Find is the one locked
 * lookup that all reads go through, and the pointer it returns stays usable after the lock is
 * released.
 */
#include "platform/headless/MemoryFileSystem.h"

#include <cstring>

namespace platform {
namespace {

class MemoryFileReader : public FileReader {
public:
    explicit MemoryFileReader(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}

    uint64_t Size() const override { return bytes_->size(); }
    bool Seek(uint64_t offset) override
    {
        // Seeking exactly to the end is allowed; seeking past it fails and leaves the position
        // unchanged.
        if (offset > bytes_->size())
            return false;
        pos_ = static_cast<size_t>(offset);
        return true;
    }
    bool Read(void* buffer, size_t size) override
    {
        // Reads are all or nothing. The comparison is written as a subtraction, which cannot wrap
        // because pos_ never exceeds the size. Example: with 10 bytes at pos 8, a 3-byte read
        // fails and pos stays 8.
        if (size > bytes_->size() - pos_)
            return false;
        // A zero-length read succeeds without touching the buffer.
        if (size)
            std::memcpy(buffer, bytes_->data() + pos_, size);
        pos_ += size;
        return true;
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    size_t pos_ = 0;
};

}  // namespace

void MemoryFileSystem::Mount(std::string_view enginePath, std::vector<uint8_t> bytes)
{
    // The shared vector is built before the lock is taken, so the lock covers only the map update.
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    std::lock_guard lock(mutex_);
    files_.insert_or_assign(std::string(enginePath), std::move(shared));
}

void MemoryFileSystem::Mount(std::string_view enginePath, std::string_view bytes)
{
    Mount(enginePath, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

MemoryFileSystem::Bytes MemoryFileSystem::Find(std::string_view enginePath) const
{
    std::lock_guard lock(mutex_);
    // The std::less<> comparator lets a string_view be looked up without building a std::string.
    const auto it = files_.find(enginePath);
    return it == files_.end() ? nullptr : it->second;
}

std::optional<std::vector<uint8_t>> MemoryFileSystem::Contents(std::string_view enginePath) const
{
    if (Bytes bytes = Find(enginePath))
        return *bytes;
    return std::nullopt;
}

std::vector<std::string> MemoryFileSystem::Paths() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : files_)
        paths.push_back(path);
    return paths;
}

bool MemoryFileSystem::FileExists(std::string_view enginePath)
{
    return Find(enginePath) != nullptr;
}

// Folders exist only implicitly in the paths, so there is nothing to create.
bool MemoryFileSystem::CreateDirectories(std::string_view)
{
    return true;
}

std::unique_ptr<FileReader> MemoryFileSystem::OpenForReading(std::string_view enginePath)
{
    Bytes bytes = Find(enginePath);
    return bytes ? std::make_unique<MemoryFileReader>(std::move(bytes)) : nullptr;
}

bool MemoryFileSystem::ReadWholeFile(std::string_view enginePath, std::vector<uint8_t>& out, size_t maxSize)
{
    Bytes bytes = Find(enginePath);
    // A file larger than maxSize fails and leaves `out` untouched.
    if (!bytes || bytes->size() > maxSize)
        return false;
    out = *bytes;
    return true;
}

bool MemoryFileSystem::WriteFileAtomic(std::string_view enginePath, const void* data, size_t size)
{
    const auto* begin = static_cast<const uint8_t*>(data);
    Mount(enginePath, std::vector<uint8_t>(begin, begin + size));
    return true;
}

bool MemoryFileSystem::AppendToFile(std::string_view enginePath, const void* data, size_t size)
{
    const auto* begin = static_cast<const uint8_t*>(data);
    std::lock_guard lock(mutex_);
    // operator[] creates an empty slot for a missing path, so appending to a missing file creates
    // it. The old bytes are copied into a new vector rather than grown in place, which keeps open
    // readers on their snapshot.
    Bytes& slot = files_[std::string(enginePath)];
    auto grown = std::make_shared<std::vector<uint8_t>>(slot ? *slot : std::vector<uint8_t>{});
    grown->insert(grown->end(), begin, begin + size);
    slot = std::move(grown);
    return true;
}

bool MemoryFileSystem::RemoveFile(std::string_view enginePath)
{
    std::lock_guard lock(mutex_);
    const auto it = files_.find(enginePath);
    // Removing a path that is not mounted returns false.
    if (it == files_.end())
        return false;
    files_.erase(it);
    return true;
}

}  // namespace platform
