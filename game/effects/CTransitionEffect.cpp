/*
 * The shared base that drives every transition run. Begin links the effect as a window listener
 * and as a task, so Frame runs in each move phase and WndProc sees input. Frame does nothing while
 * the signal is waiting; otherwise it either ends the run on a pending finishNow or draws through
 * the kind's DrawFrame. Finish draws the kind's end, wakes the waiter if asked, requests removal
 * and sets the signal waiting, so later frames and messages do nothing.
 */
#include "game/effects/CTransitionEffect.h"

#include "game/base/CTaskList.h"
#include "game/base/CTimer.h"
#include "game/base/CWindowListenerList.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CDirectDrawSurface.h"

CTransitionEffect::CTransitionEffect(const TransitionEnvironment& environment) : environment_(environment)
{
    // Frame is the move-phase handler, so DrawFrame runs once per move pass while the task is
    // linked.
    SetHandler(TASK_MOVE, &CTransitionEffect::Frame);
}

int CTransitionEffect::IsRunning() const
{
    return environment_.tasks.Contains(this);
}

void CTransitionEffect::Begin(int notify)
{
    notifyOnFinish = notify;
    startTime_ = CTimer::GetTime();
    environment_.listeners.Register(this, 0);
    environment_.tasks.Add(this, kPriority);
    // This clears the wait that a previous Finish left, so frames and skip messages work again.
    signal.SetWaiting(0);
    // Resetting finishNow keeps a skip from an earlier run from ending this one at its first
    // frame.
    finishNow = 0;
    environment_.effectBusy = 1;
}

uint64_t CTransitionEffect::Steps() const
{
    return timing_.StepsAfter(ElapsedMs());
}

uint32_t CTransitionEffect::ElapsedMs() const
{
    return CTimer::GetTime() - startTime_;
}

void CTransitionEffect::RestartClock()
{
    startTime_ = CTimer::GetTime();
}

void CTransitionEffect::Frame()
{
    // Once Finish has set the signal waiting, frames draw nothing even while removal is pending.
    if (signal.ShouldWait()) return;
    // A pending finish is handled before any drawing, so the picture from DrawEnd is the last one
    // shown.
    if (finishNow == 1) {
        finishNow = 0;
        Finish();
        return;
    }
    DrawFrame();
}

void CTransitionEffect::Finish()
{
    // The end picture is drawn before the waiting task is woken.
    DrawEnd();
    if (notifyOnFinish == 1) signal.Notify();
    finished = 1;
    RequestRemoval();
    signal.SetWaiting(1);
    environment_.effectBusy = 0;
}

bool CTransitionEffect::IsSkipMessage(UINT message, WPARAM wParam) const
{
    // Only releases count: a held Enter or a pressed button does nothing until let go.
    return (message == WM_KEYUP && wParam == VK_RETURN) || message == WM_LBUTTONUP;
}

LRESULT CTransitionEffect::WndProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    // After a finish, input is ignored.
    if (signal.IsWaiting() == 1) return 0;
    if (skippable == 1 && IsSkipMessage(message, wParam)) OnSkip();
    return 0;
}

bool CTransitionEffect::CreateWorkSurface(CDirectDrawSurface& surface)
{
    surface.Release();
    // Success needs both a zero result from the display and a surface with pixels.
    return environment_.display.CreateSurface(&surface, Width(), Height(), CDirectDrawSurface::kSystemMemory) == 0 &&
           surface.HasPixels();
}

void CTransitionEffect::CopyScreen(CDirectDrawSurface* to, const CDirectDrawSurface* from) const
{
    if (to && from) to->Blt(0, 0, Width(), Height(), from, 0, 0, 0);
}
