// A transition the menu screens start too: they may let the right button skip it as well,
// and read afterwards whether the player skipped it.
#pragma once
#include "game/effects/CTransitionEffect.h"

class CMenuTransition : public CTransitionEffect {
public:
    using CTransitionEffect::CTransitionEffect;

    int rightButton = 0;  // set by a menu screen after the start operation
    int skipped = 0;      // 1 once a skip ended the run

protected:
    // Both flags cleared; called by the start operation.
    void ResetSkip()
    {
        rightButton = 0;
        skipped = 0;
    }

    bool IsSkipMessage(UINT message, WPARAM wParam) const override
    {
        return CTransitionEffect::IsSkipMessage(message, wParam) || (rightButton == 1 && message == WM_RBUTTONUP);
    }
    void OnSkip() override
    {
        skipped = 1;
        CTransitionEffect::OnSkip();
    }
};
