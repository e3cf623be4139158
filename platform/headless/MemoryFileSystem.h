// Files held in memory by engine path, for tests and fuzzing: a test mounts the bytes of an
// archive, script, save or picture under the path the engine will open, and what the engine
// writes stays here too. Folders are implied by the paths; paths compare byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace platform {

class MemoryFileSystem : public FileSystem {
public:
    // Makes `bytes` the content of the file at `enginePath`, replacing what was there.
    void Mount(std::string_view enginePath, std::vector<uint8_t> bytes);
    void Mount(std::string_view enginePath, std::string_view bytes);
    // The content of the file, or nothing when there is none.
    std::optional<std::vector<uint8_t>> Contents(std::string_view enginePath) const;
    // The paths of all files, in byte order: what a run wrote, and where.
    std::vector<std::string> Paths() const;

    bool FileExists(std::string_view enginePath) override;
    bool CreateDirectories(std::string_view enginePath) override;
    std::unique_ptr<FileReader> OpenForReading(std::string_view enginePath) override;
    bool ReadWholeFile(std::string_view enginePath, std::vector<uint8_t>& out, size_t maxSize) override;
    bool WriteFileAtomic(std::string_view enginePath, const void* data, size_t size) override;
    bool AppendToFile(std::string_view enginePath, const void* data, size_t size) override;
    bool RemoveFile(std::string_view enginePath) override;

private:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    Bytes Find(std::string_view enginePath) const;

    // Contents are replaced, never changed in place, so an open reader keeps the bytes it
    // opened, as a reader of a renamed-over file on disk does.
    mutable std::mutex mutex_;
    std::map<std::string, Bytes, std::less<>> files_;
};

}  // namespace platform
