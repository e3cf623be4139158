// The input file of scripted runs: UTF-8 lines "FRAME ACTION [ARGS]" turned into the window
// messages the player's mouse and keyboard would have produced, each due at a frame.
//   move X Y | down X Y | up X Y | click X Y | rclick X Y      (client coordinates)
//   key NAME | keydown NAME | keyup NAME                        (RETURN, SPACE, F4, A, ...)
//   wheel N                                                     (notches, + away from you)
//   close                                                       (the window's close box)
// click, rclick and key press on their frame and release on the next. '#' starts a
// comment; frames count from 1 and never go back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Win32.h"

struct ScriptedInput {
    uint32_t frame = 0;
    MSG msg;
};

// Parses the whole file. On the first bad line returns false with `error` as
// "file:line: message" and `events` empty.
bool ParseInputScript(std::string_view fileName, std::string_view text, std::vector<ScriptedInput>& events,
                      std::string& error);

// The virtual-key code of a key name (ASCII case ignored), or 0 for a name the input file
// does not know.
WPARAM VirtualKeyFromName(std::string_view name);
