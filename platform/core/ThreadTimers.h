// One-shot timers on the real clock, run by a thread of their own.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "platform/OneShotTimers.h"

namespace platform {

class ThreadTimers : public OneShotTimers {
public:
    ThreadTimers();
    ~ThreadTimers() override;

    uint32_t Start(uint32_t delayMs, std::function<void()> callback) override;
    void Cancel(uint32_t id) override;
    void CancelAndWait(uint32_t id) override;

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        std::function<void()> callback;
    };
    void RunThread();

    std::mutex lock_;
    std::condition_variable changed_;
    std::map<uint32_t, Pending> pending_;
    uint32_t nextId_ = 1;
    uint32_t running_ = 0;  // id of the callback under way, 0 for none
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace platform
