// The random numbers of the particles: a linear congruential generator with the C
// library's range 0..32767, seedable so that a run can be repeated exactly.
#pragma once
#include <cstdint>

class ParticleRandom {
public:
    static constexpr int kMax = 32767;

    explicit ParticleRandom(uint32_t seed = 1) : state_(seed) {}
    void Seed(uint32_t seed) { state_ = seed; }

    // 0 .. kMax.
    int Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }
    // About -1 .. 1: (Next() - 16383) * 2 / 32767.
    float Unit() { return float(Next() - 16383) * 2.0f / float(kMax); }

private:
    uint32_t state_;
};
