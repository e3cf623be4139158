/*
 * Posts are filtered before they reach the shared queue, and each Peek first pumps Qt so that
 * freshly delivered events are queued.
 */
#include "platform/desktop/DesktopMessageQueue.h"

#include <QCoreApplication>
#include <algorithm>

namespace platform {

bool DesktopMessageQueue::Peek(MSG& out)
{
    // Without an application object there are no events to pump, so the queue is read as it
    // stands.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return QueuedMessages::Peek(out);
}

void DesktopMessageQueue::Post(const MSG& msg)
{
    if (msg.message == WM_PAINT &&
        std::any_of(queue_.begin(), queue_.end(), [](const MSG& m) { return m.message == WM_PAINT; }))
        return;
    if (msg.message == WM_MOUSEMOVE && !queue_.empty() && queue_.back().message == WM_MOUSEMOVE) {
        queue_.back() = msg;
        return;
    }
    QueuedMessages::Post(msg);
}

}  // namespace platform
