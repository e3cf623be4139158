/*
 * Reads the host clock's millisecond count for the engine timer.
 */
#include "game/engine/CTimer.h"

#include "platform/Host.h"

uint32_t CTimer::GetTime()
{
    return platform::CurrentHost().clock().NowMs();
}
