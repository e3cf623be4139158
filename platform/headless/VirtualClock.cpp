/*
 * Moves virtual time forward, running each due one-shot timer at its own due time.
 */
#include "platform/headless/VirtualClock.h"

namespace platform {

void VirtualClock::Advance(uint32_t ms)
{
    // The earliest timer is searched for again each round, because a callback may start or cancel
    // timers; a timer started inside this call that falls due by the target also fires. Equal due
    // times go to the lower id.
    const uint64_t target = elapsed_ + ms;
    for (;;) {
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (next == pending_.end() || it->second.due < next->second.due) next = it;
        if (next == pending_.end() || next->second.due > target) break;
        // now_ moves by the same step as elapsed_, so it wraps at 2^32 while elapsed_ keeps the
        // order.
        now_ += static_cast<uint32_t>(next->second.due - elapsed_);
        elapsed_ = next->second.due;
        std::function<void()> callback = std::move(next->second.callback);
        pending_.erase(next);
        callback();
    }
    now_ += static_cast<uint32_t>(target - elapsed_);
    elapsed_ = target;
}

uint32_t VirtualClock::Start(uint32_t delayMs, std::function<void()> callback)
{
    const uint32_t id = nextId_++;
    // Id 0 is skipped when the counter wraps.
    if (nextId_ == 0) nextId_ = 1;
    pending_[id] = {elapsed_ + delayMs, std::move(callback)};
    return id;
}

}  // namespace platform
