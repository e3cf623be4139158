// Lets one task wait for another: the waiter links the other task's signal to its own and
// sets itself waiting; the other task calls Notify when it finishes, which sets the
// waiter's wake byte. The waiter's handler sees the wake and clears both.
#pragma once
#include <cstdint>

class CTaskSignal {
public:
    void SetLink(CTaskSignal* signal) { link_ = signal; }
    CTaskSignal* GetLink() const { return link_; }
    void SetWaiting(uint8_t value) { waiting_ = value; }
    uint8_t IsWaiting() const { return waiting_; }
    void SetWake(uint8_t value) { wake_ = value; }
    uint8_t IsWake() const { return wake_; }

    // Wakes the linked signal once and forgets it.
    void Notify()
    {
        if (link_) {
            link_->wake_ = 1;
            link_ = nullptr;
        }
    }

    // The conventional start of a task's logic handler: a wake ends the wait; returns true
    // while the task still waits and the handler should do nothing.
    bool ShouldWait()
    {
        if (wake_ == 1) {
            wake_ = 0;
            waiting_ = 0;
        }
        return waiting_ == 1;
    }

private:
    CTaskSignal* link_ = nullptr;
    uint8_t waiting_ = 0;
    uint8_t wake_ = 0;
};
