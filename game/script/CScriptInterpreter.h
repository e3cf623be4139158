// Runs the logical lines of the loaded script. Interpret changes the state (ScriptContext,
// variables, call stack, page text through the PageWriter); Present hands the line's
// visible effect to the subsystems through ScriptPresent.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/script/ChoiceCommands.h"
#include "game/script/ScriptCommand.h"
#include "game/script/ScriptControl.h"
#include "game/script/ScriptResult.h"
#include "game/script/SoundCommands.h"
#include "game/script/WindowCommands.h"

class CGameState;
class PageWriter;
class ScriptContext;
class ScriptPresent;

class CScriptInterpreter {
public:
    CScriptInterpreter(CGameState& state, ScriptPresent& present, PageWriter& pages);

    // The state phase of one logical line.
    ScriptResult Interpret(ScriptContext& context, std::string_view line);
    // Runs logical line lineIndex, which is advanced first (so JumpR saves the line after).
    // Past the last line (or before the first) the story ends: END, and a log line.
    ScriptResult Step(ScriptContext& context);
    // Steps until a line needs the screen, the player or time; presents each line that
    // asked for it and the line that ended the run, and returns that line's result. A
    // script that loops without waiting stops after kMaxLinesPerRun lines' worth of work
    // with NONE, so the frame ends and the next run goes on from there. Loading a script
    // is work by its size: each kScriptBytesPerLine bytes of it count as one line. Within
    // a run each error box is shown once.
    static constexpr int kMaxLinesPerRun = 10000;
    static constexpr uint64_t kScriptBytesPerLine = 64;
    ScriptResult RunLines(ScriptContext& context);
    // The presentation phase of the line interpreted last.
    void Present(ScriptContext& context);
    // A new story: context reset, non-global variables reset, script loaded, windows set
    // up. 1 on success, 0 when the script could not be loaded.
    int StartStory(ScriptContext& context, std::string_view scriptName);

    void SeedRandom(uint32_t seed) { control_.SeedRandom(seed); }
    // The command of the line interpreted last (Unknown for text lines).
    const ScriptCommand& LastCommand() const { return command_; }

private:
    ScriptResult RunCommand(ScriptContext& context);
    ScriptResult RunWithinBudget(ScriptContext& context);
    ScriptResult SpeakerLine(ScriptContext& context, std::string_view line);

    CGameState& state_;
    ScriptPresent& present_;
    PageWriter& pages_;
    ScriptControl control_;
    WindowCommands window_;
    ChoiceCommands choices_;
    SoundCommands sound_;
    ScriptCommand command_;
    bool lastPresents_ = false;
};
