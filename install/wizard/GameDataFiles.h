// The files the game writes into its install folder: save files ("save"), system data, read
// status and settings ("sys"), the error log, and what an interrupted write of any of them
// leaves beside it. The uninstaller removes these besides what the install record lists,
// unless the player keeps the saves; nothing else it did not install is ever touched.
#pragma once
#include <string_view>

// The folders the game makes, relative to the install folder.
inline constexpr std::string_view kGameDataFolders[] = {"save", "sys"};

// True when `name` in `folder` (one of kGameDataFolders, or empty for the install folder
// itself) is a file the game writes there.
bool IsGameDataFile(std::string_view folder, std::string_view name);
