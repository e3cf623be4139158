/*
 * Paces frames on the engine clock: EndFrame sleeps out each frame's whole-millisecond budget, or
 * when late dates the next start back by the overrun.
 */
#include "game/base/CFrameRate.h"

#include "game/base/CTimer.h"
#include "platform/Host.h"

void CFrameRate::SetFrameRate(uint32_t fps)
{
    frameStart_ = CTimer::GetTime();
    fps_ = fps;
    if (fps != 0) {
        fraction_ = 0;
        period_ = kOneSecondFixed / fps;
    }
}

void CFrameRate::EndFrame()
{
    uint32_t now = CTimer::GetTime();
    if (fps_ == 0)
        return;

    fraction_ = (fraction_ & 0xFFFF) + period_;
    uint32_t budget = fraction_ >> 16;
    uint32_t elapsed = now - frameStart_;  // wraps with the clock
    if (elapsed < budget) {
        CTimer::Sleep(budget - elapsed);
        // Advancing by the budget, not to now, keeps oversleeping from drifting the schedule.
        frameStart_ += budget;
        return;
    }
    uint32_t over = elapsed - budget;
    if (over >= kRestartOverrunMs)
        over = 0;
    // Example: budget 16 and elapsed 20 start the next frame 4 ms back.
    frameStart_ = now - over;
}
