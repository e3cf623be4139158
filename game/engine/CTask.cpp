/*
 * Dispatches a task's phase to its member handler; every slot starts as an empty handler.
 */
#include "game/engine/CTask.h"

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
    Handler handler = handlers_[phase];
    (this->*handler)();
}
