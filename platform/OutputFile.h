// A file written piece by piece and put in place only when complete: the bytes go to a
// temporary file beside the target, which Commit renames over it. Dropped uncommitted,
// the temporary file is removed and the target left as it was.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Open(std::string_view enginePath);
    bool Write(const void* data, size_t size);
    // `executable`: the file gets execute permission for everyone who may read it.
    // `permissionLimit`: permission bits the file may have at most (a copy is never more
    // open to others than its source).
    bool Commit(bool executable = false, unsigned permissionLimit = 0777);

private:
    void Discard();

    int fd_ = -1;
    bool failed_ = false;
    std::string path_;
    std::string tempPath_;
};

}  // namespace platform
