// The installer's command line for scripts and tests: authoring actions without the menu,
// listing and extracting the packed files of a built installer.
#pragma once
#include <ostream>
#include <string>
#include <vector>

// `args` are the arguments after the program name, in the system's encoding. Reports go
// to `out`, faults to `err`; returns the exit status.
int RunInstallerCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
