// What the date screen and the training screens share: a task that interrupts the story over
// the whole screen while the game-play task waits for it. It copies the screen it covers,
// cross-fades to a picture of its own and back, follows the pointer and the left button,
// and wakes the waiting task when it leaves.
#pragma once
#include <cstdint>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/graphics/CDirectDrawSurface.h"

class CCrossEffect;
class CDirectDrawManager;
class CTaskList;
class CTextRenderer;
class CWindowListenerList;
class VariableStore;

struct StoryScreenEnvironment {
    CTaskList& tasks;
    CWindowListenerList& listeners;
    CDirectDrawManager& display;
    CDirectDrawSurface& backBuffer;
    CCrossEffect& cross;
    CTextRenderer& renderer;
    VariableStore& variables;
    // Held while the screen shows between its fades, so weather and the message window keep
    // off the back buffer as they do during a transition.
    int& effectBusy;
};

class CStoryScreen : public CTask, public CWindowListener {
    CTaskSignal signal_;

public:
    static constexpr uint32_t kPriority = 0x80000000;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit CStoryScreen(const StoryScreenEnvironment& environment);

    // Pointer moves always; the left button only while no fade runs. Never claims a message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    int IsRunning() const;
    // Leaves at once without waking anyone (the story is being stopped).
    void Leave();

protected:
    // Makes the pictures, copies the screen into Covered() and links the task and its
    // listener; `waiter` is woken when the screen ends. False when the pictures cannot be
    // made (nothing is linked then).
    bool Enter(CTaskSignal& waiter);
    // Leaves and wakes the waiter.
    void Finish();
    // A wake ends the wait for a fade; true while it still runs.
    bool Fading() { return signal_.ShouldWait(); }
    // Cross-fades the screen from Covered() to Screen() or back, and waits for the end.
    void FadeIn(uint32_t ms);
    void FadeOut(uint32_t ms);
    // Screen() onto the back buffer, and the busy flag held until the next fade.
    void ShowScreen();

    // A left click (button down, then up) since the last call, with its position.
    bool TakeClick(int& x, int& y);
    // A left button release since the last call, pressed here or not.
    bool TakeRelease();
    void SetPointer(int x, int y) { pointerX_ = x, pointerY_ = y; }
    int PointerX() const { return pointerX_; }
    int PointerY() const { return pointerY_; }

    CDirectDrawSurface& Covered() { return covered_; }
    CDirectDrawSurface& Screen() { return screen_; }

    StoryScreenEnvironment env_;

private:
    void Fade(const CDirectDrawSurface& from, const CDirectDrawSurface& to, uint32_t ms);
    void ClearButton();

    CDirectDrawSurface covered_;
    CDirectDrawSurface screen_;
    int pointerX_ = -1;
    int pointerY_ = -1;
    bool pressed_ = false;
    bool clicked_ = false;
    bool released_ = false;
    int clickX_ = 0;
    int clickY_ = 0;
};
