// The real millisecond clock. Sleeping keeps the window alive: pending toolkit events are
// handled first and only the rest of the time is slept.
#pragma once
#include <chrono>

#include "platform/Host.h"

namespace platform {

class DesktopClock : public Clock {
public:
    uint32_t NowMs() override;
    void SleepMs(uint32_t ms) override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace platform
