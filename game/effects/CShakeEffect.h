// Shake: the current picture jolts back and forth, sideways, up and down or both, in steps
// of 45 ms that die down from 20 pixels to rest; the open edge is black.
#pragma once
#include <cstdint>
#include <random>

#include "game/effects/CTransitionEffect.h"

class CDirectDrawSurface;

class CShakeEffect : public CTransitionEffect {
public:
    enum Axis { kX = 0, kY = 1, kBoth = 2 };
    static constexpr uint32_t kStepMs = 45;
    static constexpr int kLastStep = 16;

    using CTransitionEffect::CTransitionEffect;

    // Repeats below 1 count as 1.
    void Start(int axis, int repeats, CDirectDrawSurface* dest, const CDirectDrawSurface* source, int notify);

    // The jolt of step k (0 ... 16) in pixels.
    static int Amplitude(int step);

private:
    void DrawFrame() override;
    // dest = source moved by (dx, dy), the uncovered strips black.
    void DrawShifted(int dx, int dy);

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* source_ = nullptr;
    int axis_ = kBoth;
    int repeatsLeft_ = 1;
    int step_ = 0;
    uint32_t lastStepTime_ = 0;
    // Both axes pick a side at random every frame; a fixed seed makes a run repeatable.
    std::minstd_rand random_;
};
