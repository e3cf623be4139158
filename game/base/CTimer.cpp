/*
 * Forwards clock reads and sleeps to the current platform host's clock.
 */
#include "game/base/CTimer.h"

#include "platform/Host.h"

uint32_t CTimer::GetTime()
{
    return platform::CurrentHost().clock().NowMs();
}

void CTimer::Sleep(uint32_t ms)
{
    platform::CurrentHost().clock().SleepMs(ms);
}
