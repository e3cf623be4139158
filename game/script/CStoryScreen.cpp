/*
 * Provides the shared machinery of a full-screen task that interrupts the story. Enter makes the
 * two pictures once, copies the back buffer into covered_, resets the signal and button state, and
 * adds the task and its listener. Fade starts the shared cross effect with its signal linked to
 * signal_, so the effect's end wakes this task, and Fading reports the wait. WndProc records
 * pointer and left-button events, which TakeClick and TakeRelease consume. Finish and Leave both
 * mark the task finished and request its removal; only Finish notifies the waiter.
 */
#include "game/script/CStoryScreen.h"

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/effects/CCrossEffect.h"
#include "game/graphics/CDirectDrawManager.h"

CStoryScreen::CStoryScreen(const StoryScreenEnvironment& environment) : env_(environment) {}

int CStoryScreen::IsRunning() const
{
    // After Leave or Finish this reads 0 at once, even while the task is still in the list
    // awaiting removal.
    return env_.tasks.Contains(this) && !finished ? 1 : 0;
}

bool CStoryScreen::Enter(CTaskSignal& waiter)
{
    for (CDirectDrawSurface* surface : {&covered_, &screen_}) {
        // Pictures made by an earlier entry are reused, and a failed creation returns before
        // anything is linked.
        if (!surface->HasPixels() &&
            env_.display.CreateSurface(surface, kWidth, kHeight, CDirectDrawSurface::kSystemMemory) != 0)
            return false;
    }
    covered_.Blt(0, 0, kWidth, kHeight, &env_.backBuffer, 0, 0, 0);
    // The screen is opaque: text drawn on it blends with what lies beneath.
    screen_.GetAlphaPlane()->Fill(255);
    signal_.SetWaiting(0);
    signal_.SetWake(0);
    signal_.SetLink(&waiter);
    ClearButton();
    finished = 0;
    removalPending = 0;
    // The task is added only when it is not still listed from an earlier run.
    if (!env_.tasks.Contains(this)) env_.tasks.Add(this, kPriority);
    env_.listeners.Register(this, 0);
    return true;
}

void CStoryScreen::Leave()
{
    // A second Leave, or a Leave after Finish, does nothing.
    if (!IsRunning()) return;
    finished = 1;
    RequestRemoval();
    signal_.SetLink(nullptr);
    signal_.SetWaiting(0);
    // A running fade clears the flag when it ends; otherwise the shown screen held it.
    if (!env_.cross.IsRunning()) env_.effectBusy = 0;
}

void CStoryScreen::Finish()
{
    finished = 1;
    RequestRemoval();
    signal_.SetWaiting(0);
    signal_.Notify();
}

void CStoryScreen::Fade(const CDirectDrawSurface& from, const CDirectDrawSurface& to, uint32_t ms)
{
    env_.cross.Start(ms, &env_.backBuffer, &from, &to, 1);
    // Linking the effect's signal to signal_ is what ends the wait that Fading reports.
    env_.cross.signal.SetLink(&signal_);
    env_.cross.skippable = 0;
    signal_.SetWaiting(1);
    // A click made before the fade starts is discarded, so it cannot act on the faded-in screen.
    ClearButton();
}

void CStoryScreen::FadeIn(uint32_t ms)
{
    Fade(covered_, screen_, ms);
}

void CStoryScreen::FadeOut(uint32_t ms)
{
    Fade(screen_, covered_, ms);
}

void CStoryScreen::ShowScreen()
{
    env_.backBuffer.Blt(0, 0, kWidth, kHeight, &screen_, 0, 0, 0);
    env_.effectBusy = 1;
}

void CStoryScreen::ClearButton()
{
    pressed_ = clicked_ = released_ = false;
}

bool CStoryScreen::TakeClick(int& x, int& y)
{
    const bool clicked = clicked_;
    // Taking a click also consumes the release, so one button-up is seen by only one of TakeClick
    // and TakeRelease.
    clicked_ = released_ = false;
    x = clickX_;
    y = clickY_;
    return clicked;
}

bool CStoryScreen::TakeRelease()
{
    const bool released = released_;
    clicked_ = released_ = false;
    return released;
}

LRESULT CStoryScreen::WndProc(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (finished) return 0;
    const int x = LOWORD(static_cast<uintptr_t>(lParam));
    const int y = HIWORD(static_cast<uintptr_t>(lParam));
    if (message == WM_MOUSEMOVE) SetPointer(x, y);
    if (signal_.IsWaiting() == 1) return 0;
    if (message == WM_LBUTTONDOWN) {
        pressed_ = true;
    } else if (message == WM_LBUTTONUP) {
        SetPointer(x, y);
        released_ = true;
        // A release counts as a click only when the press was also seen here, so a button held
        // down through a fade or through Enter yields a release but no click.
        clicked_ = pressed_;
        pressed_ = false;
        clickX_ = x;
        clickY_ = y;
    }
    return 0;
}
