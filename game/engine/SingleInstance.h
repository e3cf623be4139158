// The start-up check that this is the only running copy of the game and that the launch
// menu of the distribution medium is closed.
#pragma once
#include <memory>

#include "platform/NamedMutex.h"

// True when the program may run; `appMutex` then holds the program's mutex until it is
// released at shutdown. An open launch menu is reported with a message box; a second copy
// is refused silently; a mutex that cannot be made at all is reported on stderr and in the
// log.
bool CheckSingleInstance(std::unique_ptr<platform::NamedMutex>& appMutex);
