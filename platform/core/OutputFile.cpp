/*
 * Streams output into an exclusively created temporary beside the target and replaces the target
 * only in Commit. Write latches failed_, so once it fails later writes do nothing and Commit
 * refuses. Every failure path, and the destructor, goes through Discard, which closes and unlinks
 * the temporary.
 */
#include "platform/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"
#include "platform/core/NativeFiles.h"

namespace platform {

OutputFile::~OutputFile()
{
    Discard();
}

bool OutputFile::Open(std::string_view enginePath)
{
    Discard();
    path_ = NativePath(enginePath);
    fd_ = native::CreateTempBeside(path_, tempPath_);
    failed_ = fd_ < 0;
    return fd_ >= 0;
}

bool OutputFile::Write(const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (!failed_ && size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, so the loop cannot spin forever.
        if (written <= 0) {
            failed_ = true;
            break;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return !failed_;
}

bool OutputFile::Commit(bool executable, unsigned permissionLimit)
{
    if (fd_ < 0 || failed_) {
        Discard();
        return false;
    }
    // The umask can only be read by setting it, so it is set to 0 and restored at once.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    // For example, executable with umask 022 and limit 0755 gives 0777 & ~022 & 0755 = 0755.
    const mode_t mode = (executable ? 0777 : 0666) & ~umask & static_cast<mode_t>(permissionLimit);
    bool ok = ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && ::rename(tempPath_.c_str(), path_.c_str()) == 0;
    if (!ok) {
        Discard();
        return false;
    }
    // Clearing the name after the rename keeps the destructor's Discard from unlinking anything.
    tempPath_.clear();
    native::SyncFolder(native::ParentOf(path_));
    return true;
}

void OutputFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

}  // namespace platform
