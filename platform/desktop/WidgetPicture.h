// A widget drawn off screen into 0xRRGGBB pixels, top row first: how the golden pictures of
// the installer's pages and of message boxes are taken.
#pragma once
#include <cstdint>
#include <vector>

class QWidget;

namespace platform {

// Shows `widget` without putting it on the screen and draws it.
void GrabWidget(QWidget& widget, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace platform
