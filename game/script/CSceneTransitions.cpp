/*
 * Maps an UpDate's kind, matched in any letter case, to one effect of the shared TransitionSet and
 * starts it, with the kind's arguments resolved through the game state and the duration at an
 * index that depends on the kind. A started effect's signal is linked to the caller's waiter,
 * marked skippable, and the waiter is set waiting. When no branch starts an effect nothing is
 * linked and false is returned, leaving the caller to show the scene at once.
 */
#include "game/script/CSceneTransitions.h"

#include <algorithm>
#include <string>

#include "game/base/CTaskSignal.h"
#include "game/effects/TransitionSet.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/script/CGameState.h"
#include "platform/AsciiCase.h"

CSceneTransitions::CSceneTransitions(TransitionSet& transitions, const CGameState& state, CDirectDrawManager& display)
    : transitions_(transitions), state_(state), display_(display)
{
}

bool CSceneTransitions::Start(const TransitionRequest& request, CDirectDrawSurface& screen, CTaskSignal& waiter)
{
    if (!request.command) return false;
    const ScriptCommand& command = *request.command;
    const auto value = [&](int i) { return state_.ResolveValue(command.Arg(i)); };
    // A negative duration is no duration.
    const auto duration = [&](int i) { return uint32_t(std::max(value(i), 0)); };
    const auto is = [&](const char* kind) { return platform::EqualsIgnoreAsciiCase(request.kind, kind); };
    // 1 when argument i is the word.
    const auto word = [&](int i, const char* w) { return platform::EqualsIgnoreAsciiCase(command.Arg(i), w) ? 1 : 0; };
    const auto name = [&](int i) { return std::string(command.Arg(i)); };
    const CDirectDrawSurface* from = request.from;
    const CDirectDrawSurface* to = request.to;

    CTransitionEffect* started = nullptr;
    if (is("Cross")) {
        transitions_.cross.Start(duration(1), &screen, from, to, 1);
        started = &transitions_.cross;
    } else if (is("Cross2")) {
        transitions_.cross2.Start(duration(1), &screen, to, 1);
        started = &transitions_.cross2;
    } else if (is("NoiseC")) {
        transitions_.noiseC.Start(duration(1), &screen, from, to, 1);
        started = &transitions_.noiseC;
    } else if (is("Waip") || is("Blind")) {
        // Argument 1 of x gives 0 and any other word 1; Waip and Blind share one effect, told
        // apart by the next parameter, with the duration at argument 2.
        const int vertical = platform::EqualsIgnoreAsciiCase(command.Arg(1), "x") ? 0 : 1;
        transitions_.waip.Start(duration(2), vertical, is("Waip") ? 1 : 0, &screen, from, to, 1);
        started = &transitions_.waip;
    } else if (is("Raster")) {
        transitions_.raster.Start(duration(1), &screen, from, to, 1);
        started = &transitions_.raster;
    } else if (is("Water")) {
        transitions_.water.Start(duration(1), &screen, from, to, 1);
        started = &transitions_.water;
    } else if (is("Whirl")) {
        transitions_.whirl.Start(duration(1), &screen, from, to, 1);
        started = &transitions_.whirl;
    } else if (is("Zoom") || is("ZoomR")) {
        // Zoom and ZoomR are separate effects with one call; arguments 1 and 2 become floats and
        // the duration is at argument 3.
        CZoomEffect& zoom = is("Zoom") ? transitions_.zoom : transitions_.zoomR;
        zoom.Start(duration(3), float(value(1)), float(value(2)), &screen, to, 1);
        started = &zoom;
    } else if (is("Scroll") && request.scrollSource) {
        transitions_.scroll.Start(duration(5), value(1), value(2), value(3), value(4), &screen, request.scrollSource,
                                  1, request.to);
        started = &transitions_.scroll;
    } else if (is("Scroll2") && request.scrollSource) {
        // The Scroll2 picture at argument 9 is reloaded on every start, the same name the
        // presenter put into the character layer.
        overlay_.Release();
        display_.LoadSurface(&overlay_, std::string(command.Arg(9)).c_str(), CDirectDrawSurface::kSystemMemory);
        transitions_.scroll2.Start(duration(5), value(1), value(2), value(3), value(4), &screen, request.scrollSource,
                                   1, value(7), value(8), &overlay_, request.to);
        started = &transitions_.scroll2;
    } else if (is("InstantChange")) {
        // A failed InstantChange returns at once; a started one copies its picture names out for
        // the presenter to commit the last one.
        if (!transitions_.instantChange.Start(&screen, std::string(command.Arg(1)), value(2))) return false;
        if (request.sequencePictures) *request.sequencePictures = transitions_.instantChange.PictureNames();
        started = &transitions_.instantChange;
    } else if (is("ImageCross")) {
        transitions_.imageCross.Start(duration(1), name(2).c_str(), &screen, from, to, 1);
        started = &transitions_.imageCross;
    } else if (is("ImageBlind")) {
        transitions_.imageBlind.Start(duration(1), name(2).c_str(), &screen, from, to, 1, word(3, "on"));
        started = &transitions_.imageBlind;
    } else if (is("ImageCross2")) {
        const int direction = CImageCross2Effect::DirectionFromWord(command.Arg(3));
        // Here, and in the branches below, a start that reports false leaves started null, so the
        // call returns false.
        if (transitions_.imageCross2.Start(duration(1), name(2).c_str(), &screen, from, to, direction, 1))
            started = &transitions_.imageCross2;
    } else if (is("AlphaC")) {
        if (transitions_.alphaC.Start(duration(5), name(1).c_str(), float(value(2)), float(value(3)), &screen, from,
                                      to, word(4, "on"), 1))
            started = &transitions_.alphaC;
    } else if (is("Circle")) {
        const int shape = word(1, "Inside") ? CCircleEffect::kOpeningCircle : CCircleEffect::kAngularSweep;
        if (transitions_.circle.Start(duration(2), shape, &screen, from, to, 1)) started = &transitions_.circle;
    } else if (is("Pattern")) {
        if (transitions_.pattern.Start(duration(1), name(2).c_str(), value(3), value(4), value(5), &screen, to, 1))
            started = &transitions_.pattern;
    }
    // Unknown kinds, and starts that found nothing to do, leave the scene to show at once.
    if (!started) return false;
    // Linking the signal and marking the waiter are what make the caller wait; a false return
    // skips both.
    started->signal.SetLink(&waiter);
    started->skippable = 1;
    waiter.SetWaiting(1);
    return true;
}
