// The folders an install may never take: the root folder, the home folder and every folder
// holding it. An install there would spread files among the user's own, and its removal
// could reach them. Folders are compared as the system resolves them (".", "..", links,
// doubled separators), never by how they are spelled.
#pragma once
#include <string>
#include <string_view>

#include "platform/Shell.h"

// Why `folder` (absolute, engine form) may not be an install folder; empty when it may.
// `resolved` gets the folder as the system sees it, which is what the install should use.
std::string ProtectedFolderProblem(std::string_view folder, const platform::ShellFolders& shell, std::string& resolved);
