// A first-in first-out queue of window messages, shared by the back ends: the headless one
// fills it from tests, the desktop one from toolkit events.
#pragma once
#include <cstddef>
#include <deque>

#include "platform/Host.h"

namespace platform {

class QueuedMessages : public MessageQueue {
public:
    bool Peek(MSG& out) override;
    bool Get(MSG& out) override;
    void Post(const MSG& msg) override { queue_.push_back(msg); }
    void PostQuit(int exitCode) override;
    size_t size() const { return queue_.size(); }
    void Clear() { queue_.clear(); }

protected:
    std::deque<MSG> queue_;
};

}  // namespace platform
