// Taking a choice the player made: the choice mode ends and the story goes on at the
// entry's label (after the choice line when the script lacks it).
#pragma once

class CGameState;
class CMessageWindow;
class CSelect;
class ScriptContext;

// Row `row` of a text choice; the rows' page and the name plate are cleared. False, with
// nothing changed, when the row cannot be chosen.
bool TakeTextChoice(ScriptContext& context, CGameState& state, CMessageWindow& window, const CSelect& select, int row);
// A click at (x, y) during a picture choice. False, with nothing changed, when the mask's
// colour there belongs to no entry.
bool TakeMaskChoice(ScriptContext& context, CGameState& state, const CSelect& select, int x, int y);
