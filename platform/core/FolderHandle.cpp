/*
 * Reaches paths below one opened folder only through descriptor-relative calls: each component is
 * opened in turn, links are refused, and every step must stay on the folder's own device. Open
 * stores the descriptor and its device id. OpenParent, Kind and CreateFolders split an engine
 * relative path into native components and walk them with openat; List, RemoveFile and
 * RemoveEmptyFolder build on OpenParent. The walks start from a dup of the descriptor, so the
 * handle's own stays open.
 */
#include "platform/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/Encoding.h"
#include "platform/Files.h"

namespace platform {

namespace {

// O_NOFOLLOW makes any open fail on a symbolic link, and O_DIRECTORY on anything but a folder.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The native components of an engine relative path; false for ".", ".." or too many.
bool SplitComponents(std::string_view relative, std::vector<std::string>& parts)
{
    const std::string native = NativePath(relative);
    size_t start = 0;
    while (start <= native.size()) {
        size_t slash = native.find('/', start);
        if (slash == std::string::npos)
            slash = native.size();
        const std::string part = native.substr(start, slash - start);
        if (part == "." || part == "..")
            return false;
        if (!part.empty())
            parts.push_back(part);
        start = slash + 1;
    }
    // Empty components from doubled or trailing separators are dropped; a path with none left is
    // refused, as is one deeper than kMaxDepth.
    return !parts.empty() && parts.size() <= static_cast<size_t>(FolderHandle::kMaxDepth);
}

PathKind KindOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return PathKind::File;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return PathKind::Other;
}

}  // namespace

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The source is left with -1, so its destructor closes nothing.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_), device_(other.device_)
{
    other.fd_ = -1;
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    // The previous descriptor goes to `other`, whose destructor closes it.
    std::swap(fd_, other.fd_);
    std::swap(device_, other.device_);
    return *this;
}

bool FolderHandle::Open(std::string_view enginePath)
{
    // The old descriptor is closed first, so a failed Open leaves the handle closed rather than on
    // the earlier folder.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = ::open(NativePath(enginePath).c_str(), kFolderFlags);
    struct stat info {};
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0) {
        device_ = static_cast<uint64_t>(info.st_dev);
        return true;
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    return false;
}

int FolderHandle::OpenParent(std::string_view relative, std::string& leaf) const
{
    std::vector<std::string> parts;
    if (fd_ < 0 || !SplitComponents(relative, parts))
        return -1;
    int folder = ::dup(fd_);
    // Every component but the last is opened as a folder; any failure sets -1 and ends the loop. A
    // one-component path returns the dup itself.
    for (size_t i = 0; folder >= 0 && i + 1 < parts.size(); ++i) {
        const int next = ::openat(folder, parts[i].c_str(), kFolderFlags);
        ::close(folder);
        folder = next;
        struct stat info {};
        if (folder >= 0 && (::fstat(folder, &info) != 0 || static_cast<uint64_t>(info.st_dev) != device_)) {
            ::close(folder);
            folder = -1;
        }
    }
    // leaf is set even when the walk failed; a non-negative result belongs to the caller, who must
    // close it.
    leaf = parts.back();
    return folder;
}

PathKind FolderHandle::Kind(std::string_view relative) const
{
    std::vector<std::string> parts;
    if (fd_ < 0 || !SplitComponents(relative, parts))
        return PathKind::Other;
    int folder = ::dup(fd_);
    PathKind kind = PathKind::Other;
    for (size_t i = 0; folder >= 0; ++i) {
        struct stat info {};
        // Links are examined without being followed; only a component that does not exist gives
        // Missing.
        if (::fstatat(folder, parts[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            kind = PathKind::Missing;
            break;
        }
        // A folder on another device is a mount point and is reported as Other, never entered.
        if (S_ISDIR(info.st_mode) && static_cast<uint64_t>(info.st_dev) != device_)
            break;
        if (i + 1 == parts.size()) {
            kind = KindOf(info);
            break;
        }
        // A file or link in the middle of the path ends the walk as Other.
        if (!S_ISDIR(info.st_mode))
            break;
        const int next = ::openat(folder, parts[i].c_str(), kFolderFlags);
        ::close(folder);
        folder = next;
    }
    if (folder >= 0)
        ::close(folder);
    return kind;
}

bool FolderHandle::List(std::string_view relative, std::vector<FolderEntry>& out) const
{
    int folder = -1;
    // An empty path lists the handle's own folder; on a closed handle the dup fails and false is
    // returned.
    if (relative.empty()) {
        folder = ::dup(fd_);
    } else {
        std::string leaf;
        const int parent = OpenParent(relative, leaf);
        if (parent < 0)
            return false;
        folder = ::openat(parent, leaf.c_str(), kFolderFlags);
        ::close(parent);
    }
    struct stat self {};
    if (folder < 0 || ::fstat(folder, &self) != 0 || static_cast<uint64_t>(self.st_dev) != device_) {
        if (folder >= 0)
            ::close(folder);
        return false;
    }
    // The listing gets its own descriptor; `folder` stays for the stat of each entry.
    DIR* dir = ::fdopendir(::dup(folder));
    if (!dir) {
        ::close(folder);
        return false;
    }
    ::rewinddir(dir);
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        PathKind kind = PathKind::Missing;
        // Entries that vanish between readdir and fstatat stay Missing; folders on other devices
        // are Other.
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            kind = S_ISDIR(info.st_mode) && static_cast<uint64_t>(info.st_dev) != device_ ? PathKind::Other
                                                                                           : KindOf(info);
        entries.push_back({Utf8ToSjisLossless(name), kind});
    }
    ::closedir(dir);
    ::close(folder);
    // Names are sorted by raw Shift-JIS bytes and appended after anything out already held.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    out.insert(out.end(), entries.begin(), entries.end());
    return true;
}

bool FolderHandle::RemoveFile(std::string_view relative) const
{
    std::string leaf;
    const int parent = OpenParent(relative, leaf);
    if (parent < 0)
        return false;
    struct stat info {};
    // Only non-folders are unlinked; a link is removed itself, never its target.
    const bool removed = ::fstatat(parent, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                         !S_ISDIR(info.st_mode) && ::unlinkat(parent, leaf.c_str(), 0) == 0;
    ::close(parent);
    return removed;
}

bool FolderHandle::RemoveEmptyFolder(std::string_view relative) const
{
    std::string leaf;
    const int parent = OpenParent(relative, leaf);
    if (parent < 0)
        return false;
    struct stat info {};
    // A mount point is never removed (rmdir would refuse it busy anyway).
    const bool removed = ::fstatat(parent, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
                         static_cast<uint64_t>(info.st_dev) == device_ &&
                         ::unlinkat(parent, leaf.c_str(), AT_REMOVEDIR) == 0;
    ::close(parent);
    return removed;
}

bool FolderHandle::CreateFolders(std::string_view relative, std::vector<std::string>& created) const
{
    std::vector<std::string> parts;
    if (fd_ < 0 || !SplitComponents(relative, parts))
        return false;
    int folder = ::dup(fd_);
    std::string made;
    for (const std::string& part : parts) {
        // created gets only the folders this call made, in engine form joined by backslashes, e.g.
        // "a\b" when "a" existed and "b" was new; a failure partway keeps the folders already
        // made.
        made += (made.empty() ? "" : "\\") + Utf8ToSjisLossless(part);
        if (::mkdirat(folder, part.c_str(), 0777) == 0)
            created.push_back(made);
        else if (errno != EEXIST) {
            ::close(folder);
            return false;
        }
        const int next = ::openat(folder, part.c_str(), kFolderFlags);
        ::close(folder);
        folder = next;
        struct stat info {};
        // Each new step must be on the handle's device, so creation never goes through a mount
        // point; an existing link fails here because openat refuses it.
        if (folder < 0 || ::fstat(folder, &info) != 0 || static_cast<uint64_t>(info.st_dev) != device_) {
            if (folder >= 0)
                ::close(folder);
            return false;
        }
    }
    ::close(folder);
    return true;
}

}  // namespace platform
