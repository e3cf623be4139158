// The clock of scripted runs: time moves only by what the engine sleeps, so every frame
// lasts exactly its budget and a run gives the same frames however fast the machine is.
// Sleeping still lets the window handle its pending events.
#pragma once
#include "platform/Host.h"

namespace platform {

class VirtualDesktopClock : public Clock {
public:
    uint32_t NowMs() override { return now_; }
    void SleepMs(uint32_t ms) override;

private:
    uint32_t now_ = 0;
};

}  // namespace platform
