// Starts the transition an UpDate names, from the old scene picture to the new one onto
// the screen, the script's way: the game-play task waits for it and a click or Enter may
// end it early. Kinds without a transition here are left to the caller to show at once.
#pragma once
#include "game/graphics/CDirectDrawSurface.h"
#include "game/script/SceneHost.h"

class CDirectDrawManager;
class CGameState;
class CTaskSignal;
struct TransitionSet;

class CSceneTransitions {
public:
    CSceneTransitions(TransitionSet& transitions, const CGameState& state, CDirectDrawManager& display);

    // Starts the kind of `request` drawing onto `screen` and sets `waiter` waiting for its
    // end. The pans leave their last frame in request.to. False when the kind has none, or
    // when its start found nothing to do (nothing then waits).
    bool Start(const TransitionRequest& request, CDirectDrawSurface& screen, CTaskSignal& waiter);

private:
    TransitionSet& transitions_;
    const CGameState& state_;
    CDirectDrawManager& display_;
    CDirectDrawSurface overlay_;  // the fixed picture of Scroll2
};
