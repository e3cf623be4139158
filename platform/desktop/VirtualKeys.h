// Qt key codes and button states in the terms of window messages: virtual-key codes and
// the MK_ bits of mouse messages.
#pragma once
#include <Qt>

#include "platform/Win32.h"

namespace platform {

// The virtual-key code of a Qt key, or 0 for a key the engine has no code for.
WPARAM VirtualKeyFromQt(int qtKey);

// The MK_ bits for the buttons held and the Shift/Control modifiers.
WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace platform
