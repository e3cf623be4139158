// One installer at a time: the mutex "COMMON_INSTALL_MUTEX" is held while one runs. A second
// one ends at once, saying so only to someone at a terminal.
#pragma once
#include <memory>
#include <ostream>

#include "platform/NamedMutex.h"

extern const char* const kInstallerMutexName;

// Null when another installer runs or the mutex cannot be made; the reason then went to
// `err` when it is a terminal (or, for an unusable mutex, always).
std::unique_ptr<platform::NamedMutex> TakeInstallerMutex(std::ostream& err);
