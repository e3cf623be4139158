/*
 * The date text is drawn into the screen surface once, when the screen opens. After that Update,
 * run on each draw tick, moves through fade-in, showing and fade-out, idling while a fade runs.
 */
#include "game/script/CDateScreen.h"

#include "game/base/CTimer.h"
#include "game/script/StoryCalendar.h"
#include "game/script/VariableStore.h"
#include "game/text/CTextRenderer.h"

CDateScreen::CDateScreen(const StoryScreenEnvironment& environment) : CStoryScreen(environment)
{
    name = "CDateScreen::Update";
    listenerName = "CDateScreen::EventProc";
    SetHandler(TASK_DRAW, &CDateScreen::Update);
}

bool CDateScreen::Open(bool white, bool skipEffects, CTaskSignal& waiter)
{
    if (!Enter(waiter)) return false;
    skipEffects_ = skipEffects;
    Compose(white);
    phase_ = Phase::FadingIn;
    // With skipEffects the fade lasts 0 ms, and the Showing case leaves at once on the next
    // Update.
    FadeIn(skipEffects_ ? 0 : kFadeMs);
    return true;
}

void CDateScreen::Compose(bool white)
{
    const uint8_t paper = white ? 255 : 0;
    const int ink = white ? 0 : 255;
    CDirectDrawSurface& screen = Screen();
    screen.FillRect(0, 0, kWidth, kHeight, paper, paper, paper);

    const int32_t monthDay = env_.variables.Get(kCalendarVariable);
    CTextRenderer& renderer = env_.renderer;
    renderer.SetFace(CTextRenderer::kGothicFace);
    renderer.SetWeight(0);
    renderer.SetColour(ink, ink, ink);
    renderer.SetCellSize(kCell, kCell);
    renderer.SetMode(CTextRenderer::kModeAntialiased);
    renderer.SetPosition(kDateX, kDateY);
    renderer.DrawString(&screen, DateText(monthDay));
    renderer.SetPosition(kWeekdayX, kWeekdayY);
    renderer.DrawString(&screen, WeekdayName(WeekdayIndex(monthDay)));
}

void CDateScreen::Update()
{
    // Every phase change waits for the running fade to end, so Finish comes only after the
    // fade-out has completed.
    if (Fading()) return;
    const uint32_t now = CTimer::GetTime();
    switch (phase_) {
    case Phase::FadingIn:
        ShowScreen();
        phase_ = Phase::Showing;
        shownAt_ = now;
        // Falls through so that the show timer starts, and a skip or release is checked, in the
        // same tick the fade-in ends.
        [[fallthrough]];
    case Phase::Showing:
        // The unsigned subtraction keeps the elapsed time correct across a timer wrap.
        if (skipEffects_ || TakeRelease() || now - shownAt_ >= kShowMs) {
            phase_ = Phase::FadingOut;
            FadeOut(skipEffects_ ? 0 : kFadeMs);
        }
        break;
    case Phase::FadingOut:
        Finish();
        break;
    }
}
