/*
 * Moves the pointer in a straight line from just beside its current spot to a fixed spot on a
 * choice row. Start records both ends and the start time, and Step must then be called each frame
 * until it returns false.
 */
#include "game/script/CPointerGlide.h"

#include "game/script/CSelect.h"
#include "platform/Host.h"

void CPointerGlide::GlideEnd(const ChoiceRect& row, int& x, int& y)
{
    x = row.left + 220;
    y = row.top + 40;
}

void CPointerGlide::KeySpot(const ChoiceRect& row, int& x, int& y)
{
    x = row.left + 200;
    y = row.top + 46;
}

bool CPointerGlide::Start(platform::Window& window, const ChoiceRect& row, uint32_t now)
{
    running_ = false;
    int x = 0;
    int y = 0;
    if (!window.GetPointerPosition(x, y)) return false;
    // The glide begins 20 pixels right of and below the pointer, which is moved there at once.
    fromX_ = x + 20;
    fromY_ = y + 20;
    GlideEnd(row, toX_, toY_);
    start_ = now;
    running_ = window.SetPointerPosition(fromX_, fromY_);
    return running_;
}

bool CPointerGlide::Step(platform::Window& window, uint32_t now)
{
    if (!running_) return false;
    // Unsigned subtraction keeps the elapsed time correct when the millisecond counter wraps.
    const uint32_t elapsed = now - start_;
    if (elapsed >= kDurationMs) {
        window.SetPointerPosition(toX_, toY_);
        running_ = false;
        return false;
    }
    // The product is taken in 64 bits. For example, going from 100 to 320 with 100 ms elapsed
    // gives 100 + 220 * 100 / 200 = 210.
    const int64_t t = elapsed;
    window.SetPointerPosition(fromX_ + int((toX_ - fromX_) * t / int64_t(kDurationMs)),
                              fromY_ + int((toY_ - fromY_) * t / int64_t(kDurationMs)));
    return true;
}
