// A message box as the desktop shows it, drawn off screen, for golden pictures of boxes.
// Without toolkit headers, so that tests built in the engine's character set can use it.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Win32.h"

namespace platform {

// The box DesktopMessageBoxes::Show would show for these arguments (0xRRGGBB, top row first).
void GrabMessageBox(std::string_view text, std::string_view caption, UINT type, std::vector<uint32_t>& pixels,
                    int& width, int& height);

}  // namespace platform
