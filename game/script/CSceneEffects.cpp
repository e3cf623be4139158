/*
 * Starts one screen effect for an Effect line. The request's kind picks water, rotate, shake, blur
 * or blur2 from a shared set. The command's arguments, resolved through the game state, give the
 * duration, strength and alpha. The chosen effect is linked to the waiting task's signal and
 * marked skippable.
 */
#include "game/script/CSceneEffects.h"

#include <algorithm>

#include "game/base/CTaskSignal.h"
#include "game/effects/TransitionSet.h"
#include "game/script/CGameState.h"
#include "platform/AsciiCase.h"

CSceneEffects::CSceneEffects(TransitionSet& effects, const CGameState& state) : effects_(effects), state_(state)
{
}

bool CSceneEffects::Start(const EffectRequest& request, CDirectDrawSurface& screen, CTaskSignal& waiter)
{
    if (!request.command) return false;
    const ScriptCommand& command = *request.command;
    const auto value = [&](int i) { return state_.ResolveValue(command.Arg(i)); };
    // A negative duration is no duration.
    const auto duration = [&](int i) { return uint32_t(std::max(value(i), 0)); };
    // Alpha is clamped, so 300 becomes 255 and -1 becomes 0.
    const auto alpha = [&](int i) { return uint8_t(std::clamp(value(i), 0, 255)); };
    // Word arguments are compared as written, ignoring ASCII case, and are not resolved as values.
    const auto word = [&](int i, const char* expected) {
        return platform::EqualsIgnoreAsciiCase(command.Arg(i), expected);
    };
    const auto is = [&](const char* kind) { return platform::EqualsIgnoreAsciiCase(request.kind, kind); };
    const CDirectDrawSurface* picture = request.picture;

    CTransitionEffect* started = nullptr;
    if (is("Water")) {
        effects_.water.EffectStart(duration(2), value(1), &screen, picture, 1);
        started = &effects_.water;
    } else if (is("Rotate")) {
        effects_.rotate.Start(duration(2), word(1, "WatchR") ? 1 : 0, &screen, picture, 1);
        started = &effects_.rotate;
    } else if (is("Shake")) {
        // Only "X" or "Y" picks a single axis; any other word shakes both.
        const int axis = word(1, "X") ? CShakeEffect::kX : word(1, "Y") ? CShakeEffect::kY : CShakeEffect::kBoth;
        effects_.shake.Start(axis, value(2), &screen, picture, 1);
        started = &effects_.shake;
    } else if (is("Blur")) {
        effects_.blur.Start(duration(5), float(value(2)), float(value(3)), &screen, picture, alpha(4),
                            word(1, "on") ? 1 : 0, 1);
        started = &effects_.blur;
    } else if (is("Blur2")) {
        effects_.blur2.Start(duration(3), &screen, picture, word(1, "x") ? 0 : 1, alpha(2), 1);
        started = &effects_.blur2;
    } else {
        // An unknown kind returns before the waiter is touched.
        return false;
    }
    // The link is made only after the effect has started, so the waiter is set waiting for an
    // effect that is already running.
    started->signal.SetLink(&waiter);
    started->skippable = 1;
    waiter.SetWaiting(1);
    return true;
}
