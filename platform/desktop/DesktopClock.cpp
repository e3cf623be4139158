/*
 * Counts milliseconds from the clock's construction on the steady clock. A sleep first handles
 * pending Qt events when an application exists, then sleeps until a deadline fixed before those
 * events.
 */
#include "platform/desktop/DesktopClock.h"

#include <QCoreApplication>
#include <thread>

namespace platform {

uint32_t DesktopClock::NowMs()
{
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    return static_cast<uint32_t>(elapsed.count());  // wraps at 2^32, as Clock promises
}

void DesktopClock::SleepMs(uint32_t ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    std::this_thread::sleep_until(deadline);
}

}  // namespace platform
