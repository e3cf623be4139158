// Rule fade in two halves: over the first half the new picture comes in where the rule
// picture is bright, up to the rule's own level; over the second everything rises to full.
#pragma once
#include "game/effects/CMaskTransition.h"

class CImageCrossEffect : public CMaskTransition {
public:
    static constexpr uint32_t kSteps = 512;

    using CMaskTransition::CMaskTransition;

    void Start(uint32_t durationMs, const char* ruleName, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
               const CDirectDrawSurface* to, int notify);

private:
    void DrawFrame() override;
};
