/*
 * A plain FIFO of MSG records: Peek copies the front, Get also pops it, and both return false when
 * empty. PostQuit appends a WM_QUIT carrying the exit code in wParam.
 */
#include "platform/QueuedMessages.h"

namespace platform {

bool QueuedMessages::Peek(MSG& out)
{
    if (queue_.empty())
        return false;
    out = queue_.front();
    return true;
}

bool QueuedMessages::Get(MSG& out)
{
    if (queue_.empty())
        return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

void QueuedMessages::PostQuit(int exitCode)
{
    MSG quit;
    quit.message = WM_QUIT;
    quit.wParam = static_cast<WPARAM>(exitCode);
    queue_.push_back(quit);
}

}  // namespace platform
