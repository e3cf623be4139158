// Sliding rule: the rule picture travels across the screen, eight pixels a step, from one
// edge over three screen lengths; under it the mask is the rule, behind it (the side it has
// crossed) the new picture, ahead of it the old one.
#pragma once
#include <string_view>

#include "game/effects/CMaskTransition.h"

class CImageCross2Effect : public CMaskTransition {
public:
    enum Direction { kFromLeft = 0, kFromTop = 1, kFromRight = 2, kFromBottom = 3 };

    using CMaskTransition::CMaskTransition;

    // `direction` one of the four above; 0 when it is none of them (nothing starts).
    int Start(uint32_t durationMs, const char* ruleName, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
              const CDirectDrawSurface* to, int direction, int notify);

    // The direction named by the script's word: "top", "right", "bottom", else from the left.
    static int DirectionFromWord(std::string_view word);

private:
    void DrawFrame() override;
    // The mask with the rule's leading edge `travelled` pixels past its start.
    void BuildMask(int travelled);
    // One row across the axis of a sideways slide: the rule's row `ruleRow` (none when -1)
    // with its left edge at x0, filled with `left` and `right` beside it.
    void FillRow(uint8_t* row, int ruleRow, int x0, uint8_t left, uint8_t right);

    int direction_ = kFromLeft;
    uint32_t stepCount_ = 0;
};
