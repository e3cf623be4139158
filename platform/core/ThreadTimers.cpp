/*
 * One worker thread sleeps until the earliest pending timer is due, then runs its callback with
 * the lock released, so the callback may start or cancel timers. Each change signals the same
 * condition, and the worker then rescans.
 */
#include "platform/core/ThreadTimers.h"

namespace platform {

ThreadTimers::ThreadTimers() : thread_([this] { RunThread(); }) {}

ThreadTimers::~ThreadTimers()
{
    {
        std::lock_guard<std::mutex> lock(lock_);
        // The worker leaves its loop at the next check of quit_; timers still pending never run.
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

uint32_t ThreadTimers::Start(uint32_t delayMs, std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(lock_);
    const uint32_t id = nextId_++;
    // Ids skip 0 when they wrap, because 0 marks that no callback is running.
    if (nextId_ == 0) nextId_ = 1;
    pending_[id] = {std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(callback)};
    changed_.notify_all();
    return id;
}

void ThreadTimers::Cancel(uint32_t id)
{
    std::lock_guard<std::mutex> lock(lock_);
    pending_.erase(id);
}

void ThreadTimers::CancelAndWait(uint32_t id)
{
    std::unique_lock<std::mutex> lock(lock_);
    pending_.erase(id);
    // After erasing, it waits while that id's callback is under way, so on return the callback is
    // neither running nor due.
    changed_.wait(lock, [&] { return running_ != id; });
}

void ThreadTimers::RunThread()
{
    std::unique_lock<std::mutex> lock(lock_);
    while (!quit_) {
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (next == pending_.end() || it->second.due < next->second.due) next = it;
        if (next == pending_.end()) {
            changed_.wait(lock);
            continue;
        }
        // A copy: the timer may be cancelled, and its entry erased, while this waits.
        const std::chrono::steady_clock::time_point due = next->second.due;
        if (std::chrono::steady_clock::now() < due) {
            changed_.wait_until(lock, due);
            continue;
        }
        running_ = next->first;
        std::function<void()> callback = std::move(next->second.callback);
        pending_.erase(next);
        lock.unlock();
        callback();
        lock.lock();
        running_ = 0;
        changed_.notify_all();
    }
}

}  // namespace platform
