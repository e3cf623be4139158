// Starts the screen effect an Effect line names on the freshly drawn scene picture, onto
// the screen, the script's way: the game-play task waits for it and a click or Enter may
// end it early. Kinds without an effect are left to the caller, which already shows the
// picture.
#pragma once
#include "game/script/SceneHost.h"

class CDirectDrawSurface;
class CGameState;
class CTaskSignal;
struct TransitionSet;

class CSceneEffects {
public:
    CSceneEffects(TransitionSet& effects, const CGameState& state);

    // Starts the kind of `request` drawing onto `screen` and sets `waiter` waiting for its
    // end. False when the kind has none.
    bool Start(const EffectRequest& request, CDirectDrawSurface& screen, CTaskSignal& waiter);

private:
    TransitionSet& effects_;
    const CGameState& state_;
};
