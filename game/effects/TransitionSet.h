// One object of each transition kind, made with the application and reused for every run.
// The menu screens have a cross-fade of their own, so theirs never meets the story's.
#pragma once
#include "game/effects/CAlphaCEffect.h"
#include "game/effects/CCircleEffect.h"
#include "game/effects/CBlur2Effect.h"
#include "game/effects/CBlurEffect.h"
#include "game/effects/CCross2Effect.h"
#include "game/effects/CCrossEffect.h"
#include "game/effects/CInstantChangeEffect.h"
#include "game/effects/CImageBlindEffect.h"
#include "game/effects/CImageCross2Effect.h"
#include "game/effects/CImageCrossEffect.h"
#include "game/effects/CNoiseCEffect.h"
#include "game/effects/CPatternEffect.h"
#include "game/effects/CRasterEffect.h"
#include "game/effects/CRotateEffect.h"
#include "game/effects/CScroll2Effect.h"
#include "game/effects/CScrollEffect.h"
#include "game/effects/CShakeEffect.h"
#include "game/effects/CWaipEffect.h"
#include "game/effects/CWaterEffect.h"
#include "game/effects/CWhirlEffect.h"
#include "game/effects/CZoomEffect.h"
#include "game/effects/CZoomREffect.h"

// The set holds each effect by value, so every effect lives as long as the set and each run reuses
// the same object. All members are given the same environment.
struct TransitionSet {
    // Members are built in declaration order whatever this list says; the list is written in that
    // same order.
    explicit TransitionSet(const TransitionEnvironment& environment)
        : cross(environment), menuCross(environment), cross2(environment), noiseC(environment),
          waip(environment), scroll(environment), scroll2(environment), zoom(environment), zoomR(environment),
          instantChange(environment),
          imageCross(environment), imageBlind(environment), imageCross2(environment), alphaC(environment),
          circle(environment), pattern(environment),
          raster(environment), water(environment), whirl(environment),
          rotate(environment), shake(environment), blur(environment), blur2(environment)
    {
    }

    CCrossEffect cross;
    // A second object of the same type, so a menu fade and a story fade keep separate state.
    // CGameApp::StartTitle hands it, with scroll, to every menu screen.
    CCrossEffect menuCross;
    CCross2Effect cross2;
    CNoiseCEffect noiseC;
    CWaipEffect waip;  // Waip and Blind
    CScrollEffect scroll;
    CScroll2Effect scroll2;
    CZoomEffect zoom;
    CZoomREffect zoomR;
    CInstantChangeEffect instantChange;
    CImageCrossEffect imageCross;
    CImageBlindEffect imageBlind;
    CImageCross2Effect imageCross2;
    CAlphaCEffect alphaC;
    // CGameApp::CreateTransitions calls BuildTables on it once, right after the set is made and
    // before any run.
    CCircleEffect circle;
    CPatternEffect pattern;
    CRasterEffect raster;
    CWaterEffect water;  // also the Water screen effect
    CWhirlEffect whirl;
    // The screen effects.
    CRotateEffect rotate;
    CShakeEffect shake;
    CBlurEffect blur;
    CBlur2Effect blur2;
};
