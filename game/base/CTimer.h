// The engine's millisecond clock, the one way engine code reads or waits on time. The
// platform clock already has millisecond resolution, so no timer-period negotiation is needed.
#pragma once
#include <cstdint>

class CTimer {
public:
    // Milliseconds, unsigned and wrapping at 2^32.
    static uint32_t GetTime();
    static void Sleep(uint32_t ms);
};
