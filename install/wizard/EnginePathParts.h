// Splitting engine paths (Shift-JIS, backslashes) at whole characters: a trail byte may be
// 0x5C, which is no separator.
#pragma once
#include <string>
#include <cstddef>
#include <string_view>

// Everything before the last backslash; empty when there is none.
std::string ParentPath(std::string_view path);

// Slashes turned into backslashes.
std::string WithBackslashes(std::string_view path);

// Trailing backslashes removed (a lone "\\" stays).
std::string WithoutTrailingBackslash(std::string_view path);

// The number of components (backslashes and slashes both separate).
size_t PathDepth(std::string_view path);
