// Message-window commands at interpret time: page text (KW, CR, WinNumber, WinRubi,
// WinClear), the current window, text style, window records and the window switches.
#pragma once
#include <cstdint>
#include <string>

#include "game/script/ScriptCommand.h"
#include "game/script/ScriptResult.h"

class CGameState;
class PageWriter;
class ScriptContext;

class WindowCommands {
public:
    WindowCommands(CGameState& state, PageWriter& pages) : state_(state), pages_(pages) {}

    // Runs a window command; FAILED (nothing changed) for a window number outside 0 to 2.
    ScriptResult Run(ScriptContext& context, const ScriptCommand& command, ScriptResult done);

    // The digits of `value` read as unsigned 32-bit, optionally full-width and grouped by
    // three with commas.
    static std::string FormatNumber(uint32_t value, bool fullWidth, bool comma);

private:
    CGameState& state_;
    PageWriter& pages_;
};
