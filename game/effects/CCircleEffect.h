// Table-driven change: the new picture opens as a circle growing from the centre of the
// screen, or comes in by angular sectors over one and a half times the duration. The mask
// is worked out in 4 x 4 blocks from the circle tables and kept from run to run.
#pragma once
#include "game/effects/CTransitionEffect.h"
#include "game/effects/CircleTables.h"
#include "game/graphics/CAlphaPlane.h"

class CCircleEffect : public CTransitionEffect {
public:
    enum Shape { kOpeningCircle = 0, kAngularSweep = 1 };

    using CTransitionEffect::CTransitionEffect;

    // Works out the circle tables for the screen size; the first start does it if nobody did.
    void BuildTables();

    // A shape other than the two is the opening circle. 0 when the mask cannot be had
    // (nothing starts).
    int Start(uint32_t durationMs, int shape, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
              const CDirectDrawSurface* to, int notify);

private:
    void DrawFrame() override;
    void DrawEnd() override;
    // Progress in 1/1024 of the duration, from the elapsed time; 1023 is the end.
    int Level() const;
    void BuildMask(int level);

    CircleTables tables_;
    CAlphaPlane mask_;  // made by the first start, shared by every run
    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* from_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    uint32_t durationMs_ = 1;
    int shape_ = kOpeningCircle;
};
