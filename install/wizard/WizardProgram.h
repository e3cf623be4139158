// The installer with its window: one installer at a time, the configuration it carries, the
// wizard until the window closes.
#pragma once
#include <ostream>
#include <string_view>

#include "install/wizard/InstallerSession.h"
#include "platform/Host.h"
#include "platform/WizardWindow.h"

// True when the installer carries a configuration (packed data or setup.ini) for the wizard.
bool HasWizardConfiguration();

// Returns the exit status: 0 after the wizard closed, 1 when it could not start.
int RunWizardProgram(platform::WizardWindows& windows, platform::MessageBoxes& boxes, std::ostream& err);

// The wizard on an opened session (the caller holds the installer mutex); the authoring
// trial run comes here with its own session. 0 after the window closed, 1 when refused.
int RunWizard(InstallerSession& session, platform::WizardWindows& windows, platform::MessageBoxes& boxes);

// The authoring menu's "インストールチェック": the wizard from InstInfo.txt in `folder` (engine
// form, ending with a backslash). 0 after the window closed, 1 when it could not start.
int RunInstallCheck(std::string_view installerPath, std::string_view folder, platform::WizardWindows& windows,
                    platform::MessageBoxes& boxes, std::ostream& err);
