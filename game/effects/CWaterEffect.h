// Water: pixels pushed sideways in rings that spread from the screen centre. As a
// transition the ripples swell while the old picture blends into the new one and die away
// as it arrives; as a screen effect they run over the current picture at a fixed strength
// for a time.
#pragma once
#include <cstdint>
#include <vector>

#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"

class CWaterEffect : public CTransitionEffect {
public:
    static constexpr uint32_t kSteps = 256;
    static constexpr int kWaveSize = 1024;
    static constexpr int kMaxAmplitude = 255;

    // Builds the ring distance table for the screen, the ripple wave and the displacements.
    explicit CWaterEffect(const TransitionEnvironment& environment);

    // The transition from `from` to `to`.
    void Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
               const CDirectDrawSurface* to, int notify);
    // The screen effect over `source` for durationMs; amplitudes outside 0 ... 255 are
    // taken as the nearer end.
    void EffectStart(uint32_t durationMs, int amplitude, CDirectDrawSurface* dest, const CDirectDrawSurface* source,
                     int notify);

    // The ripple strength of the transition at blend step t (0 ... 255): rising to its
    // height half-way and gone at both ends.
    static int TransitionAmplitude(int t);

private:
    enum class Mode { Effect, Transition };

    void DrawFrame() override;
    void DrawEnd() override;
    void DrawTransitionFrame();
    // dest = source with every 2 x 2 block taken from its row pair, shifted sideways by the
    // ripple at the block's distance from the centre.
    void Ripple(const CDirectDrawSurface* source, int amplitude, int32_t phase);
    // The ripples move outwards one table unit every 10 ms.
    int32_t Phase() const;

    std::vector<int32_t> distance_;      // per pixel: 32 trunc(r / 2), r its distance from the centre
    std::vector<int32_t> wave_;          // trunc((sin(i 2 pi / 1024) + 1) 127): 0 ... 254
    std::vector<int32_t> displacement_;  // [k * 256 + a] = a (k - 128) / 255, toward zero
    Mode mode_ = Mode::Transition;
    uint32_t durationMs_ = 1;
    int amplitude_ = 0;
    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* from_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    CDirectDrawSurface work_;  // the blend the transition ripples
};
