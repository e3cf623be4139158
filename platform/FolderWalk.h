// What lies at a path, and the files beneath a folder, without following symbolic links:
// names that come from content must not lead out of the folder they belong to.
#pragma once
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

}  // namespace platform
