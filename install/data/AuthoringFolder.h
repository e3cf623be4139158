// The configuration of an authoring folder: its InstInfo.txt, parsed with the page
// pictures beside it.
#pragma once
#include <string>

#include "install/data/ParseSetupConfig.h"
#include "install/data/SetupConfig.h"

// Reads `folder`InstInfo.txt (`folder` ends with a backslash) and parses it, loading page
// pictures only from inside the folder. Empty on success, else what went wrong, in
// Shift-JIS with names as written.
std::string LoadAuthoringConfig(const std::string& folder, SetupConfig& config,
                                const SetupParseProgress& progress = {});
