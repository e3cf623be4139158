// What the title screen and the three extra modes share: a task with a message listener
// that runs while linked, follows the mouse, keeps the last click for its logic handler,
// loads its pictures from the picture archive and cross-fades from the screen to a picture
// it composed, waiting until the fade has ended.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/graphics/CDirectDrawSurface.h"

class CCrossEffect;
class CDirectDrawManager;
class CScrollEffect;
class CTaskList;
class CWindowListenerList;
class TitleHost;
struct SystemData;

struct MenuScreenEnvironment {
    CTaskList& tasks;
    CWindowListenerList& listeners;
    CDirectDrawManager& display;
    CDirectDrawSurface& backBuffer;
    // Screen-sized pictures the fades go from and to.
    CDirectDrawSurface& fadeFrom;
    CDirectDrawSurface& fadeTo;
    CCrossEffect& cross;
    CScrollEffect& scroll;
    SystemData& system;
    TitleHost& host;
};

class MenuScreen : public CTask, public CWindowListener {
    CTaskSignal signal_;

public:
    static constexpr uint32_t kPriority = 0x80000000;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit MenuScreen(const MenuScreenEnvironment& environment);

    // Mouse moves and button releases; ignored while a fade runs. Never claims a message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    int IsRunning() const;
    // The task that waits for this screen to end, woken when it does.
    void NotifyOnEnd(CTaskSignal* waiter) { signal_.SetLink(waiter); }
    CTaskSignal& Signal() { return signal_; }

protected:
    enum class Click { None, Left, Right };

    // Links the task and its listener (again); clears the click.
    void Link();
    // Leaves the list; wakes the waiter unless told not to (it then stays linked).
    void End(bool notify = true);
    // A wake ends the wait; true while still waiting.
    bool Waiting() { return signal_.ShouldWait(); }
    // The click since the last call, with its position.
    Click TakeClick(int& x, int& y);
    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }

    // `name` from the picture archive; a picture that is not there leaves `surface` empty.
    void LoadPicture(CDirectDrawSurface& surface, const char* name);
    static void ReleaseAll(std::initializer_list<CDirectDrawSurface*> surfaces);
    // Copies the w x h area at (sx, sy) of `from` to (x, y) of `to`; nothing when `from` is
    // empty. Keyed copies skip pure green.
    static void Put(CDirectDrawSurface& to, int x, int y, int w, int h, const CDirectDrawSurface& from, int sx,
                    int sy, bool keyed = false);
    // The fade target, cleared to black.
    CDirectDrawSurface& FadeTarget();
    // Cross-fades from the screen to FadeTarget() and waits for the end.
    void FadeToTarget(uint32_t ms, bool skippable, bool rightButton = false);
    // Pans over `big` from (x1, y1) to (x2, y2) and waits for the end.
    void Pan(uint32_t ms, const CDirectDrawSurface& big, int x1, int y1, int x2, int y2, bool rightButton);

    MenuScreenEnvironment env_;

private:
    int mouseX_ = -1;
    int mouseY_ = -1;
    Click click_ = Click::None;
    int clickX_ = 0;
    int clickY_ = 0;
};
