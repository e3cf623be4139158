// The installer with its window: one installer at a time, the configuration it carries, the
// wizard until the window closes.
#pragma once
#include <ostream>

#include "platform/Host.h"
#include "platform/WizardWindow.h"

// True when the installer carries a configuration (packed data or setup.ini) for the wizard.
bool HasWizardConfiguration();

// Returns the exit status: 0 after the wizard closed, 1 when it could not start.
int RunWizardProgram(platform::WizardWindows& windows, platform::MessageBoxes& boxes, std::ostream& err);
