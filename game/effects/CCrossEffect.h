// Cross-fade from the old picture to the new one, over the whole screen or one rectangle.
#pragma once
#include "game/base/Rect.h"
#include "game/effects/CMenuTransition.h"

class CCrossEffect : public CMenuTransition {
public:
    static constexpr uint32_t kSteps = 256;

    using CMenuTransition::CMenuTransition;

    // `area` empty: the whole screen; otherwise only its pixels change.
    void Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
               const CDirectDrawSurface* to, int notify, Rect area = {});

private:
    void DrawFrame() override;
    void DrawEnd() override;
    void CopyArea(const CDirectDrawSurface* from);

    CDirectDrawSurface* dest_ = nullptr;
    const CDirectDrawSurface* from_ = nullptr;
    const CDirectDrawSurface* to_ = nullptr;
    Rect area_;
};
