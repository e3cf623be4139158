// The authoring trial run "インストールチェック": the wizard runs from InstInfo.txt in the
// authoring folder, and the install also takes the uninstall pages' pictures and the
// configuration itself, so that the uninstaller in the install folder finds them.
#pragma once
#include <string>
#include <string_view>

#include "install/wizard/InstallerSession.h"

// Adds the picture and animation files of pages 7 to 10 (unless a file of the same name is
// listed already) and "InstInfo.txt" as plain entries on disc 0 installed under their own name.
void AddInstallCheckFiles(SetupConfig& config);

// A session for the trial run from `folder` (engine form, ending with a backslash), which
// holds InstInfo.txt and the files it names.
SessionResult OpenInstallCheckSession(std::string_view installerPath, std::string_view folder,
                                      const platform::RegistryStore& registry, InstallerSession& session);
