#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/HexDigits.h"
#include "platform/core/NativeFiles.h"

namespace platform {
namespace {

// The runtime folder is private to the user; in the shared /tmp fallback another user
// could have planted the folder or a link, so it is used only when it is ours alone.
bool LockFolder(std::string& folder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    folder = runtime && *runtime ? std::string(runtime) + "/mirth" : "/tmp/mirth-" + std::to_string(::geteuid());
    if (!native::CreateDirectories(folder, 0700))
        return false;
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 022) == 0;
}

// Letters, digits, '_', '-' and inner dots stay; every other byte becomes %XX, so a name
// can neither leave the folder nor collide with another name.
std::string LockFileName(std::string_view name)
{
    std::string file;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || (c == '.' && i > 0);
        if (plain) {
            file += static_cast<char>(c);
        } else {
            AppendPercentEscape(file, c);
        }
    }
    return file + ".lock";
}

// Fills `path` with the lock file, or with the folder when the folder cannot be used.
bool LockPath(std::string_view name, std::string& path)
{
    if (!LockFolder(path))
        return false;
    // Appended in two steps: GCC 12 warns falsely (-Wrestrict) about "/" + std::string.
    path += '/';
    path += LockFileName(name);
    return true;
}

}  // namespace

bool NamedMutex::IsHeld(std::string_view name)
{
    std::string path;
    if (!LockPath(name, path))
        return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);  // never waits on a FIFO
    if (fd < 0)
        return false;  // never created, so never held
    // A shared lock lets any number of probes run together; only a holder's exclusive
    // lock refuses it.
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::unique_ptr<NamedMutex> NamedMutex::Create(std::string_view name, std::string* problem)
{
    std::string path;
    if (!LockPath(name, path)) {
        if (problem)
            *problem = "the lock folder " + path + " cannot be used (it must be a folder of this user only)";
        return nullptr;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (problem)
            *problem = "the lock file " + path + " cannot be created: " + std::strerror(errno);
        return nullptr;
    }
    // A probe of IsHeld holds its shared lock for an instant; give it time to go.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return std::unique_ptr<NamedMutex>(new NamedMutex(fd));
        if (errno != EWOULDBLOCK) {
            if (problem)
                *problem = "the lock file " + path + " cannot be locked: " + std::strerror(errno);
            break;
        }
        ::usleep(2000);
    }
    ::close(fd);
    return nullptr;
}

// The lock file stays: removing it would let a second opener lock a different file.
NamedMutex::~NamedMutex()
{
    ::close(fd_);
}

}  // namespace platform
