#include "game/base/CTask.h"

CTask::CTask()
{
    for (Handler& slot : handlers_)
        slot = &CTask::EmptyHandler;
}

void CTask::Execute(int phase)
{
    if (finished || suspended)
        return;
    if (phase < 0 || phase >= kHandlerSlots)
        return;
    // Copied out first: an indexed member-function call trips GCC's bounds sanitizer.
    Handler handler = handlers_[phase];
    (this->*handler)();
}
