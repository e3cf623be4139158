/*
 * Implements the native file helpers on POSIX calls, with a scoped FileDescriptor closing on every
 * early return. Atomic replacement runs CreateTempBeside (RandomSuffix plus O_EXCL), writes and
 * fsyncs, renames over the target, then syncs the parent through SyncFolder. IsTempName recognises
 * the same name shape, so leftover temporaries can be found later. Reads go through
 * OpenRegularFile, so FIFOs, devices and folders are refused before any read.
 */
#include "platform/core/NativeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace platform::native {
namespace {

// Owns one descriptor, where a negative value means none; copying is deleted so the descriptor is
// closed at most once.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Hands the descriptor out without closing it; the caller then owns it and the destructor does
    // nothing.
    int Release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now, so the caller learns about a failed close (delayed write errors).
    bool Close()
    {
        int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may accept fewer bytes than asked, so the loop continues until all are out; EINTR retries,
// and any other error returns false with part of the data possibly already written.
bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

// The view points into `path`, so `path` must outlive it; for example, "a/b/c" gives "a/b", "/x"
// gives "/" and "x" gives ".".
std::string_view ParentOf(std::string_view path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return ".";
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

// Failures are ignored: a rename already done stays done, only its durability is then not ensured.
void SyncFolder(std::string_view folder)
{
    FileDescriptor dir(::open(std::string(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

constexpr std::string_view kTempSuffix = ".tmp";
constexpr size_t kRandomDigits = 16;

// Sixteen hex digits from the kernel's random source, so nobody can plant a file or link
// under the name a writer is about to use; empty when no randomness is to be had.
std::string RandomSuffix()
{
    // Half as many bytes as digits, since each byte yields two hex digits.
    uint8_t bytes[kRandomDigits / 2];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        // getrandom may fill fewer bytes than asked, so the loop resumes at `filled` until all 8
        // are set.
        ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {};
        }
        filled += static_cast<size_t>(got);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix;
    for (uint8_t byte : bytes) {
        // The high nibble comes first; for example, byte 0x3c gives "3" then "c".
        suffix += kDigits[byte >> 4];
        suffix += kDigits[byte & 15];
    }
    return suffix;
}

// A fresh, exclusively created temporary file beside `path` with an unpredictable name;
// fills `tempPath`. An existing file or link under the chosen name is never opened.
int CreateTempBeside(const std::string& path, std::string& tempPath)
{
    // Only EEXIST, a name collision, earns another try with a fresh suffix; any other open error
    // returns -1 at once, and 100 collisions in a row also give -1.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = RandomSuffix();
        if (suffix.empty())
            return -1;
        // For example, "/r/a.reg" becomes "/r/a.reg.tmp" followed by 16 hex digits.
        tempPath = path + std::string(kTempSuffix) + suffix;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool IsTempName(std::string_view name, std::string_view& target)
{
    // The tail is ".tmp" plus 16 digits, 20 bytes; the name must be longer so the target name is
    // never empty, and `target` is a view into `name`.
    const size_t tail = kTempSuffix.size() + kRandomDigits;
    if (name.size() <= tail)
        return false;
    const std::string_view digits = name.substr(name.size() - kRandomDigits);
    // Only lower-case digits count, the form RandomSuffix produces.
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    if (name.substr(name.size() - tail, kTempSuffix.size()) != kTempSuffix ||
        !std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    target = name.substr(0, name.size() - tail);
    return true;
}

int OpenRegularFile(const std::string& path)
{
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting; the type is then checked
    // on the opened descriptor, so a swap after the open cannot fool it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    // Non-blocking mode is cleared again, so later reads of the regular file block normally.
    int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return -1;
    return file.Release();
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize)
{
    FileDescriptor file(OpenRegularFile(path));
    struct stat info {};
    // The size is refused before reading; `out` is only cleared after this check, so on this early
    // failure it keeps its old contents.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || static_cast<uint64_t>(info.st_size) > maxSize)
        return false;
    out.clear();
    out.reserve(static_cast<size_t>(info.st_size));
    uint8_t chunk[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        // The file may grow while it is read; the limit holds all the same.
        if (static_cast<size_t>(got) > maxSize - out.size())
            return false;
        out.insert(out.end(), chunk, chunk + got);
    }
}

// The order is what makes the swap atomic: data is written and fsynced, and the close is checked
// before the rename, so the target never names partial content. On any failure the temporary is
// unlinked and the target is left untouched.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size)
{
    std::string tempPath;
    FileDescriptor temp(CreateTempBeside(path, tempPath));
    if (temp.get() < 0)
        return false;
    // The mode is taken from the replaced file itself, never from a link's target, and
    // without setuid or setgid: writing new content must not hand out privileges.
    struct stat existing {};
    bool ok = WriteAll(temp.get(), data, size);
    // Without an existing regular file (missing, or a link), the temporary keeps its creation mode
    // of 0666 less the umask.
    if (ok && ::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ok = ::fchmod(temp.get(), existing.st_mode & 0777) == 0;
    ok = ok && ::fsync(temp.get()) == 0;
    // Close runs before `&& ok`, so the descriptor is closed even after an earlier failure.
    ok = temp.Close() && ok;
    ok = ok && ::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(ParentOf(path));
    return true;
}

// Any non-folder entry whose name starts with the base name plus ".tmp" and is longer is unlinked,
// links included, without checking for the 16 digits; for example, "/r/a.reg" matches "a.reg.tmp…"
// in "/r".
void RemoveStaleTemporaries(const std::string& path)
{
    const std::string_view folder = ParentOf(path);
    const size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + std::string(kTempSuffix);
    DIR* dir = ::opendir(std::string(folder).c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            continue;
        const std::string stale = std::string(folder) + "/" + std::string(name);
        struct stat info {};
        if (::lstat(stale.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            ::unlink(stale.c_str());
    }
    ::closedir(dir);
}

bool AppendToFile(const std::string& path, const void* data, size_t size)
{
    // O_APPEND makes each write land at the current end; a new file gets 0666 less the umask.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    return file.get() >= 0 && WriteAll(file.get(), data, size) && file.Close();
}

// stat follows links, so a link to a folder counts as present. Missing parents are made first,
// recursively, each with `mode` as limited by the umask.
bool CreateDirectories(const std::string& path, unsigned mode)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    std::string_view parent = ParentOf(path);
    // Recursion stops at "." or "/", and when ParentOf returns the path itself, so it cannot loop.
    if (parent != path && parent != "." && parent != "/" && !CreateDirectories(std::string(parent), mode))
        return false;
    if (::mkdir(path.c_str(), mode) == 0)
        return true;
    // Another process may have made it meanwhile.
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform::native
