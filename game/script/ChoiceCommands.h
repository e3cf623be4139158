// Choice-list commands at interpret time: text choices (SltAdd, SltDel, SltRun) and the
// picture choice (SltMaskAdd, SltMaskDel, SltMaskSet, SltMaskRun). Entries live in the
// ScriptContext; laying them out on the screen is the presentation phase.
#pragma once
#include "game/script/ScriptCommand.h"
#include "game/script/ScriptResult.h"

class CGameState;
class ScriptContext;

class ChoiceCommands {
public:
    explicit ChoiceCommands(CGameState& state) : state_(state) {}

    // FAILED (nothing changed) for an entry number outside the list.
    ScriptResult Run(ScriptContext& context, const ScriptCommand& command, ScriptResult done);

private:
    CGameState& state_;
};
