/*
 * Move reads the game-play task's state through MesWinSource and redraws the whole back buffer
 * only while a transition is awaited. The wait icon is drawn on every frame.
 */
#include "game/script/CMesWinDraw.h"

#include "game/script/CClickWaitIcon.h"
#include "game/script/CMessageWindow.h"
#include "game/script/CSelect.h"
#include "game/script/ScriptContext.h"

CMesWinDraw::CMesWinDraw(MesWinSource& source, CMessageWindow& window, CSelect& select, CClickWaitIcon& waitIcon,
                         CDirectDrawSurface& backBuffer)
    : source_(source), window_(window), select_(select), waitIcon_(waitIcon), backBuffer_(backBuffer)
{
    name = "CMesWinDraw::Move";
    SetHandler(TASK_MOVE, &CMesWinDraw::Move);
}

void CMesWinDraw::Move()
{
    const ScriptContext& context = source_.Context();
    const CDirectDrawSurface& composite = source_.Composite();
    // All four conditions must hold. Without composite pixels the window is not redrawn, even
    // while waiting.
    if (enabled_ && source_.IsWaitingForTransition() &&
        context.Int(script_layout::windowDisplayOn.offset) != 0 && composite.HasPixels()) {
        backBuffer_.Blt(0, 0, composite.GetWidth(), composite.GetHeight(), &composite, 0, 0, 0);
        window_.DrawLayers(context, backBuffer_, source_.FramesShown());
        if (context.Int(script_layout::choiceMode.offset) == 1)
            select_.DrawRows(context, backBuffer_, window_.SystemWindow(), source_.HighlightedRow(), window_.Renderer(),
                             window_.Settings());
        // The whole back buffer is marked dirty because the composite copy covered all of it.
        backBuffer_.AddDirty(0, 0, backBuffer_.GetWidth(), backBuffer_.GetHeight());
    }
    // Drawn after the window layers so the icon lands on top of them.
    waitIcon_.DrawFrame(backBuffer_, window_.SystemWindow(), composite);
}
