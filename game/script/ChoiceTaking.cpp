/*
 * Carries out a choice the player made: it checks that the row or mask entry can be taken, copies
 * its label out of the context, ends the choice mode and jumps. A rejected pick returns false
 * before anything is written.
 */
#include "game/script/ChoiceTaking.h"

#include <string>

#include "game/script/CGameState.h"
#include "game/script/CMessageWindow.h"
#include "game/script/CSelect.h"
#include "game/script/ScriptContext.h"

bool TakeTextChoice(ScriptContext& context, CGameState& state, CMessageWindow& window, const CSelect& select, int row)
{
    if (select.RowStateOf(row) != CSelect::kSelectable) return false;
    // The label lives in the context, which the jump may rewrite.
    const std::string label(select.RowLabel(context, row));
    context.SetInt(script_layout::choiceMode.offset, 0);
    window.ClearAfterChoice(context);
    state.JumpToLabel(context, label);
    return true;
}

bool TakeMaskChoice(ScriptContext& context, CGameState& state, const CSelect& select, int x, int y)
{
    // A negative entry means no mask entry owns the point, and nothing has been changed yet.
    const int entry = select.HitMask(x, y);
    if (entry < 0) return false;
    // The label is copied for the same reason as the text label: the jump may rewrite the context.
    const std::string label(select.MaskLabel(context, entry));
    context.SetInt(script_layout::choiceMode.offset, 0);
    state.JumpToLabel(context, label);
    return true;
}
