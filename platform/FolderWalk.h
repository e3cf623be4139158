// What lies at a path, and the files beneath a folder, without following symbolic links:
// names that come from content must not lead out of the folder they belong to.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PathKind { Missing, File, Folder, Other };

// The kind of `relative` under `folder` (both engine paths), with no component of
// `relative` being a symbolic link; a link anywhere along it reads as Other.
PathKind GetConfinedPathKind(std::string_view folder, std::string_view relative);

// Every regular file beneath `folder` + `relative`, recursively, as `relative` + "\\" +
// the path below it, in name order. Links and special files are left out. False when the
// folder cannot be read.
bool ListFilesBelow(std::string_view folder, std::string_view relative, std::vector<std::string>& out);

// What lies at `path` itself; a symbolic link reads as Other, never as what it points to.
PathKind GetPathKind(std::string_view path);

struct FolderEntry {
    std::string name;
    PathKind kind = PathKind::Missing;  // links are Other
};
// The entries of `folder` but "." and "..", in name order. False when it cannot be read.
bool ListFolderEntries(std::string_view folder, std::vector<FolderEntry>& out);

// The permission bits of what lies at `path` (links followed); none when it is missing.
std::optional<unsigned> PermissionsOf(std::string_view path);

// The file system holding `path` itself (a link is not followed); false when it is missing.
bool FileSystemOf(std::string_view path, uint64_t& device);

// Removes an empty folder; false when it is not one or holds anything.
bool RemoveEmptyFolder(std::string_view path);

// `path` (absolute, engine form) as the system sees it: links, "." and ".." resolved in the
// part that exists, the rest taken by its words. Empty when `path` is not absolute.
std::string ResolvedPath(std::string_view path);

// True when both paths lead to the same folder or file (device and inode), links followed.
bool SameObject(std::string_view a, std::string_view b);

}  // namespace platform
