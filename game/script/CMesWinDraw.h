// Keeps the message window on the screen while the scene changes under it: while enabled
// and the game-play task waits for a transition with the window display on, each frame
// copies the composite picture to the back buffer and draws the window layers and choices
// over it; every frame it then draws the click-wait icon when due.
#pragma once
#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"

class CClickWaitIcon;
class CDirectDrawSurface;
class CMessageWindow;
class CSelect;
class ScriptContext;

// What the task reads from the game-play task each frame.
class MesWinSource {
public:
    virtual ~MesWinSource() = default;
    virtual bool IsWaitingForTransition() const = 0;
    virtual const ScriptContext& Context() const = 0;
    virtual const CDirectDrawSurface& Composite() const = 0;
    virtual int HighlightedRow() const = 0;
    virtual bool FramesShown() const = 0;
};

class CMesWinDraw : public CTask {
public:
    CMesWinDraw(MesWinSource& source, CMessageWindow& window, CSelect& select, CClickWaitIcon& waitIcon,
                CDirectDrawSurface& backBuffer);

    void Enable(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }

private:
    void Move();

    CTaskSignal signal_;
    MesWinSource& source_;
    CMessageWindow& window_;
    CSelect& select_;
    CClickWaitIcon& waitIcon_;
    CDirectDrawSurface& backBuffer_;
    bool enabled_ = false;
};
