// Moving the mouse pointer to a choice row: in a straight line at a constant rate over
// 200 ms, placed each frame at the point for the elapsed time. Where the desktop does not
// let programs move the pointer the glide is skipped (and logged once).
#pragma once
#include <cstdint>

namespace platform {
class Window;
}
struct ChoiceRect;

class CPointerGlide {
public:
    static constexpr uint32_t kDurationMs = 200;

    // Glides from just below right of the pointer to the row's pointer spot. False when the
    // pointer cannot be read or moved.
    bool Start(platform::Window& window, const ChoiceRect& row, uint32_t now);
    // Places the pointer for the time `now`; false once the glide has ended.
    bool Step(platform::Window& window, uint32_t now);
    bool IsRunning() const { return running_; }

    // Where a glide ends on a row, and where the cursor keys put the pointer.
    static void GlideEnd(const ChoiceRect& row, int& x, int& y);
    static void KeySpot(const ChoiceRect& row, int& x, int& y);

private:
    int fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0;
    uint32_t start_ = 0;
    bool running_ = false;
};
