// The engine's millisecond clock. The platform clock already has millisecond resolution,
// so no timer-period negotiation is needed.
#pragma once
#include <cstdint>

class CTimer {
public:
    // Milliseconds, unsigned and wrapping at 2^32.
    static uint32_t GetTime();
};
