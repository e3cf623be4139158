/*
 * Answers path questions on the native file system by full path rather than by descriptor.
 * GetConfinedPathKind checks every folder along a confined relative path with lstat, so no link is
 * followed, and ListFilesBelow uses it to collect every regular file below a folder, recursively
 * and in sorted order, as engine relative paths. The other functions are single system calls or
 * one folder read over a converted path, with names returned in lossless Shift-JIS form.
 */
#include "platform/FolderWalk.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Encoding.h"
#include "platform/Files.h"

namespace platform {

namespace {

PathKind KindOf(const std::string& nativePath)
{
    struct stat info {};
    if (::lstat(nativePath.c_str(), &info) != 0)
        return PathKind::Missing;
    if (S_ISREG(info.st_mode))
        return PathKind::File;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return PathKind::Other;
}

std::string JoinNative(std::string_view folder, std::string_view relative)
{
    std::string path = NativePath(folder);
    // A slash is added only when missing, so "dir" and "dir/" join alike; an empty folder leaves
    // the relative path as it is.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + NativePath(relative);
}

}  // namespace

PathKind GetConfinedPathKind(std::string_view folder, std::string_view relative)
{
    if (!IsConfinedRelativePath(relative))
        return PathKind::Other;
    const std::string path = JoinNative(folder, relative);
    // base is where the relative part begins, so only folders inside it are checked, not those of
    // the base folder.
    const size_t base = path.size() - NativePath(relative).size();
    // Every folder along the way must be a real folder, never a link.
    for (size_t slash = path.find('/', base); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        // For "a\b\c" this checks "a" and then "a/b"; a link or file there gives Other, a missing
        // one gives Missing, and only then is the full path classified.
        const PathKind kind = KindOf(path.substr(0, slash));
        if (kind != PathKind::Folder)
            return kind == PathKind::Missing ? PathKind::Missing : PathKind::Other;
    }
    return KindOf(path);
}

bool ListFilesBelow(std::string_view folder, std::string_view relative, std::vector<std::string>& out)
{
    // An empty relative path fails confinement, so the starting folder itself cannot be listed
    // this way.
    if (GetConfinedPathKind(folder, relative) != PathKind::Folder)
        return false;
    DIR* dir = ::opendir(JoinNative(folder, relative).c_str());
    if (!dir)
        return false;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(Utf8ToSjisLossless(name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Paths grow with backslashes, e.g. "sub" then "sub\x.txt"; links and other entries are
        // skipped, while a failure in any subfolder fails the whole call and leaves out partly
        // filled.
        const std::string path = std::string(relative) + "\\" + name;
        const PathKind kind = GetConfinedPathKind(folder, path);
        if (kind == PathKind::File)
            out.push_back(path);
        else if (kind == PathKind::Folder && !ListFilesBelow(folder, path, out))
            return false;
    }
    return true;
}

PathKind GetPathKind(std::string_view path)
{
    return KindOf(NativePath(path));
}

bool ListFolderEntries(std::string_view folder, std::vector<FolderEntry>& out)
{
    std::string native = NativePath(folder);
    DIR* dir = ::opendir(native.c_str());
    if (!dir)
        return false;
    // opendir has succeeded, so the path is not empty and back is valid.
    if (native.back() != '/')
        native += '/';
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({Utf8ToSjisLossless(name), KindOf(native + std::string(name))});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    out.insert(out.end(), entries.begin(), entries.end());
    return true;
}

std::optional<unsigned> PermissionsOf(std::string_view path)
{
    struct stat info {};
    if (::stat(NativePath(path).c_str(), &info) != 0)
        return std::nullopt;
    // Keeps permission bits together with the set-user, set-group and sticky bits, e.g. 0755 or
    // 01777.
    return static_cast<unsigned>(info.st_mode & 07777);
}

bool FileSystemOf(std::string_view path, uint64_t& device)
{
    struct stat info {};
    // lstat, so a link reports its own device rather than its target's.
    if (::lstat(NativePath(path).c_str(), &info) != 0)
        return false;
    device = static_cast<uint64_t>(info.st_dev);
    return true;
}

bool RemoveEmptyFolder(std::string_view path)
{
    return ::rmdir(NativePath(path).c_str()) == 0;
}

std::string ResolvedPath(std::string_view path)
{
    const std::string native = NativePath(path);
    // Only absolute native paths are resolved; anything else gives an empty string.
    if (native.empty() || native.front() != '/')
        return {};
    // The longest part that exists is resolved by the system; what follows does not exist
    // yet, so its words are all there is to it.
    std::vector<std::string> rest;
    std::string existing = native;
    char resolved[PATH_MAX];
    // Components are taken off the end until realpath succeeds: for "/home/u/new/x" with only
    // "/home/u" existing, rest gets "x" and then "new", which are added back in reverse.
    while (::realpath(existing.c_str(), resolved) == nullptr) {
        const size_t slash = existing.find_last_of('/');
        if (slash == std::string::npos)
            return {};
        rest.push_back(existing.substr(slash + 1));
        existing = slash == 0 ? "/" : existing.substr(0, slash);
    }
    std::string result = resolved;
    for (auto part = rest.rbegin(); part != rest.rend(); ++part) {
        if (part->empty() || *part == ".")
            continue;
        // ".." in the missing tail drops the last component as text, without following links; at
        // "/" it stays "/".
        if (*part == "..") {
            const size_t slash = result.find_last_of('/');
            result = slash == 0 ? "/" : result.substr(0, slash);
            continue;
        }
        result += (result == "/" ? "" : "/") + *part;
    }
    return EnginePath(result);
}

bool SameObject(std::string_view a, std::string_view b)
{
    struct stat first {}, second {};
    // stat follows links, so a link and its target count as the same object; both must exist.
    return ::stat(NativePath(a).c_str(), &first) == 0 && ::stat(NativePath(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace platform
