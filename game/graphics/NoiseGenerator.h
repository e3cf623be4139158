// The process-wide generator behind grey noise. Its state carries over between rows and
// calls, so consecutive noise frames differ.
#pragma once
#include <cstdint>

class NoiseGenerator {
public:
    void Seed(uint32_t state) { state_ = state; }
    uint32_t State() const { return state_; }

    // Advances the state (modulo 2^32) and returns its grey level.
    uint8_t NextGrey()
    {
        state_ = state_ * 1103515245u + 12345u;
        return uint8_t(state_ >> 16);
    }

private:
    uint32_t state_ = 0;
};

extern NoiseGenerator g_noiseGenerator;
