// The frame, timing, skip and finish protocol every transition shares. A run starts with
// the kind's start operation (which ends in Begin), draws in its frame routine during the
// move phase, and ends in Finish, which wakes the waiting task when asked to.
#pragma once
#include <cstdint>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/effects/StepTiming.h"
#include "game/effects/TransitionEnvironment.h"

class CDirectDrawSurface;

class CTransitionEffect : public CTask, public CWindowListener {
public:
    static constexpr uint32_t kPriority = 0x80000000;

    explicit CTransitionEffect(const TransitionEnvironment& environment);

    // The skip handler: while running and skippable, the release of Enter or of the left
    // button ends the run at the next frame. Never claims the message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // 1 while linked in the task list.
    int IsRunning() const;

    CTaskSignal signal;
    int finishNow = 0;       // the next frame ends the run
    int skippable = 0;       // set by the starter after the start operation
    int notifyOnFinish = 0;  // the finish wakes the task linked in the signal

protected:
    // The common end of every start operation: start time, listener and task linked,
    // the effect-busy flag set.
    void Begin(int notify);
    // Ends the run at the first frame: for starts that have nothing to animate (the end
    // picture is drawn by the finish).
    void FinishAtFirstFrame() { finishNow = 1; }
    // Steps reached since the start under the run's timing.
    uint64_t Steps() const;
    // Milliseconds since the start (or the last restart of the clock).
    uint32_t ElapsedMs() const;
    // Restarts the clock (a kind with phases).
    void RestartClock();
    // The kind's final drawing, the release of its work surfaces, then the common finish.
    void Finish();
    // A W x H work surface in the display's format; false when it cannot be made.
    bool CreateWorkSurface(CDirectDrawSurface& surface);
    // Copies the whole of `from` onto `to` (both screen-sized).
    void CopyScreen(CDirectDrawSurface* to, const CDirectDrawSurface* from) const;

    int Width() const { return environment_.width; }
    int Height() const { return environment_.height; }

    // Whether a message (skippable, running) is a skip, and what a skip does: by default
    // the release of Enter or of the left button, ending the run at the next frame.
    virtual bool IsSkipMessage(UINT message, WPARAM wParam) const;
    virtual void OnSkip() { finishNow = 1; }

    StepTiming timing_;

private:
    // One frame of the running kind; the prologue has already run.
    virtual void DrawFrame() = 0;
    // The final drawing of the finish and the release of work surfaces.
    virtual void DrawEnd() {}

    void Frame();

    TransitionEnvironment environment_;
    uint32_t startTime_ = 0;
};
