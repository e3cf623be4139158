// The desktop's refill timers: callbacks on a thread of their own, cancelling that waits.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/ThreadTimers.h"

namespace platform {
namespace {

TEST(ThreadTimers, RunOnTheirOwnThreadAndCancelWaits)
{
    ThreadTimers timers;
    std::atomic<bool> ran{false};
    std::thread::id where;
    const uint32_t id = timers.Start(5, [&] {
        where = std::this_thread::get_id();
        ran = true;
    });
    while (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    timers.CancelAndWait(id);
    EXPECT_NE(where, std::this_thread::get_id());

    std::atomic<int> count{0};
    const uint32_t never = timers.Start(10000, [&] { ++count; });
    timers.CancelAndWait(never);
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace platform
