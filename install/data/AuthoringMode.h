// The authoring mode on the installer's forms: the menu, InstInfo.txt parsed under the
// start-up progress form, then the chosen action with its progress form and closing box.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "install/data/AuthoringMenuModel.h"
#include "install/data/SetupConfig.h"
#include "platform/InstallerForms.h"

// The menu form "インストーラーシステム" showing `menu`.
platform::ChoiceForm AuthoringMenuForm(const AuthoringMenuModel& menu);
// Shows the menu: the ticked action after "続行", Cancel after "中断".
AuthoringAction ChooseAuthoringAction(platform::InstallerForms& forms);

struct AuthoringSetup {
    std::string exePath;  // the running installer, copied into the builds
    std::string folder;   // holds InstInfo.txt; ends with a backslash
    uint32_t keySeed = 0;  // for the scrambling keys
    // The install check: runs the wizard on the parsed configuration, giving its exit status.
    std::function<int(const SetupConfig&)> installCheck;
};

// Runs the authoring mode to its end: the program's exit status (0 also after "中断").
int RunAuthoringMode(platform::InstallerForms& forms, const AuthoringSetup& setup);
