// One-shot timers whose callbacks run on a thread of their own (the sound refills).
#pragma once
#include <cstdint>
#include <functional>

namespace platform {

class OneShotTimers {
public:
    virtual ~OneShotTimers() = default;
    // Runs `callback` once, `delayMs` from now. Returns the timer's id, never 0.
    virtual uint32_t Start(uint32_t delayMs, std::function<void()> callback) = 0;
    // Forgets a pending timer. Returns at once, so a callback already running may still be
    // under way; call it freely from inside callbacks.
    virtual void Cancel(uint32_t id) = 0;
    // As Cancel, then waits until a running callback of that timer has returned. Never call
    // it from that callback or while holding a lock the callback takes.
    virtual void CancelAndWait(uint32_t id) = 0;
};

}  // namespace platform
