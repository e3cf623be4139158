/*
 * Time moves only by each sleep; pending Qt events are processed first when an application exists.
 */
#include "platform/desktop/VirtualDesktopClock.h"

#include <QCoreApplication>

namespace platform {

void VirtualDesktopClock::SleepMs(uint32_t ms)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    now_ += ms;
}

}  // namespace platform
