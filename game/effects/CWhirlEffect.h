// Whirl: the old picture twists about the screen centre, more the further out and the
// later, while it fades into the new one.
#pragma once
#include <cstdint>
#include <vector>

#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CWhirlEffect : public CTransitionEffect {
public:
    static constexpr int kAngles = 1024;

    // Builds the sine and cosine tables and the distance table for the screen.
    explicit CWhirlEffect(const TransitionEnvironment& environment);

    void Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
               const CDirectDrawSurface* to, int notify);

private:
    void DrawFrame() override;
    void DrawEnd() override;
    // work = from with every 2 x 2 block taken from where the twist by `amount` (1024 at
    // the end) carries it.
    void Twist(uint64_t amount);

    std::vector<int32_t> sine_;      // trunc(1024 sin(i 2 pi / 1024))
    std::vector<int32_t> cosine_;    // trunc(1024 cos(i 2 pi / 1024))
    std::vector<int32_t> distance_;  // per pixel: trunc of its distance from the centre
    uint32_t durationMs_ = 1;
    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* from_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    CDirectDrawSurface work_;  // the twisted old picture
};
