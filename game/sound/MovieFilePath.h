// Where the script's movie names point: the "Movie" folder of the installation. The name
// is script input, so one that is absolute or climbs out of the folder is refused.
#pragma once
#include <string>
#include <string_view>

// The engine path of movie `name` under `installFolder` (which ends with a backslash), or
// an empty string (logged) for a name that would leave the folder.
std::string MovieFilePath(const std::string& installFolder, std::string_view name);
