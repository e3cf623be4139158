// Time that moves only when told to (or by the sleeps the engine asks for). Its one-shot
// timers fire in time order on the thread that moves it, each with the clock set to its
// due time.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Host.h"
#include "platform/OneShotTimers.h"

namespace platform {

class VirtualClock : public Clock, public OneShotTimers {
public:
    uint32_t NowMs() override { return now_; }
    // Sleeping advances virtual time; nothing really waits.
    void SleepMs(uint32_t ms) override { sleeps_.push_back(ms); Advance(ms); }
    void Advance(uint32_t ms);
    void Set(uint32_t ms) { now_ = ms; }
    const std::vector<uint32_t>& sleeps() const { return sleeps_; }
    void ClearSleeps() { sleeps_.clear(); }

    uint32_t Start(uint32_t delayMs, std::function<void()> callback) override;
    void Cancel(uint32_t id) override { pending_.erase(id); }
    void CancelAndWait(uint32_t id) override { pending_.erase(id); }

private:
    struct Pending {
        uint64_t due;  // on the unwrapped time line
        std::function<void()> callback;
    };

    uint32_t now_ = 0;
    uint64_t elapsed_ = 0;  // unwrapped, for ordering the timers
    std::vector<uint32_t> sleeps_;
    std::map<uint32_t, Pending> pending_;
    uint32_t nextId_ = 1;
};

}  // namespace platform
