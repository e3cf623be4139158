// Frame limiter. Budgets are whole milliseconds taken from a 16.16 fixed-point period, the
// fraction carrying into the next frame, so 30 fps alternates 33 and 34 ms and averages
// 33.333. A late frame is made up by the following ones unless it was 250 ms or more late,
// in which case the schedule restarts at the current time.
#pragma once
#include <cstdint>

class CFrameRate {
public:
    static constexpr uint32_t kOneSecondFixed = 65536000;  // 1000 ms in 16.16
    static constexpr uint32_t kRestartOverrunMs = 250;

    // Restarts the schedule now; 0 means unlimited (no waiting at all).
    void SetFrameRate(uint32_t fps);
    // Called once per frame after presenting: sleeps for the rest of the frame's budget.
    void EndFrame();

    uint32_t GetFps() const { return fps_; }
    uint32_t GetPeriod() const { return period_; }
    uint32_t GetFrameStart() const { return frameStart_; }

private:
    uint32_t fps_ = 60;
    uint32_t period_ = kOneSecondFixed / 60;
    uint32_t frameStart_ = 0;
    uint32_t fraction_ = 0;
};
