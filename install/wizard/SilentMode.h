// The installer without a window, for players and package scripts:
//   setup --silent [--dir DIR] [--no-shortcuts] [--force]
//   uninstall --silent [--keep-saves]
// Progress goes to `out`, the reason for a failure to `err`; 0 on success, 1 otherwise.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "install/wizard/InstallerSession.h"

// True when the arguments ask for silent mode.
bool IsSilentCommand(const std::vector<std::string>& args);

// Runs with the session already opened (the single-instance mutex is the caller's).
int RunSilent(const std::vector<std::string>& args, InstallerSession& session, platform::RegistryStore& registry,
              std::ostream& out, std::ostream& err);

// The whole silent program: one installer at a time, the session of `installerPath`, then
// RunSilent.
int RunSilentProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
