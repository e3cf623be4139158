/*
 * Reads script lines one at a time from the game state and sorts each into a speaker line opening
 * with the full-width bracket, a '#' line that ends the run, a '<' command tokenized into
 * command_, or text appended to the current window's page. Commands go by id to control, window,
 * choice or sound handlers, while presentation commands only pass checks here. The presentation
 * itself happens in Present, after the step, when the command's table entry presents and the step
 * did not fail. RunLines bounds a run by a work budget counting lines and newly loaded script
 * bytes, inside the error boxes' BeginRun and EndRun.
 */
#include "game/script/CScriptInterpreter.h"

#include "game/base/CLog.h"
#include "game/script/CGameState.h"
#include "game/script/CommandTable.h"
#include "game/script/PageWriter.h"
#include "game/script/ScriptContext.h"
#include "game/script/ScriptPresent.h"
#include "game/base/SjisText.h"
#include "platform/Encoding.h"
#include "platform/AsciiCase.h"

namespace {
constexpr size_t kMaxSpeakerBytes = 31;

bool IsSpeakerOpen(std::string_view line)
{
    return line.size() >= 2 && static_cast<unsigned char>(line[0]) == kSjisBracketLead &&
           static_cast<unsigned char>(line[1]) == kSpeakerOpenTrail;
}
}  // namespace

CScriptInterpreter::CScriptInterpreter(CGameState& state, ScriptPresent& present, PageWriter& pages)
    : state_(state), present_(present), pages_(pages), control_(state), window_(state, pages),
      choices_(state), sound_(state, present)
{
}

ScriptResult CScriptInterpreter::Interpret(ScriptContext& context, std::string_view line)
{
    // command_ is reset on every line, so a text line leaves no stale command for Present.
    command_.id = CommandId::Unknown;
    command_.keyword.clear();
    command_.argCount = 0;
    lastPresents_ = false;
    if (IsSpeakerOpen(line)) return SpeakerLine(context, line);
    if (!line.empty() && line.front() == '#') return ScriptResult::END;
    if (!line.empty() && line.front() == '<') {
        TokenizeCommand(line, command_);
        return RunCommand(context);
    }
    // Every other line, the empty one included, is text for the current window.
    pages_.AppendText(context, context.CurrentWindowIndex(), line);
    return ScriptResult::CONTINUE;
}

// The name between the full-width brackets, whole characters only, up to 31 bytes.
ScriptResult CScriptInterpreter::SpeakerLine(ScriptContext& context, std::string_view line)
{
    // The two-byte opening bracket is skipped; the loop steps by whole characters so a trail byte
    // is never taken for a bracket lead, and with no closing bracket the whole rest is the name.
    std::string_view name = line.substr(2);
    for (size_t pos = 0; pos < name.size(); pos += platform::SjisCharLengthByLead(name, pos)) {
        if (static_cast<unsigned char>(name[pos]) == kSjisBracketLead && pos + 1 < name.size() &&
            static_cast<unsigned char>(name[pos + 1]) == kSpeakerCloseTrail) {
            name = name.substr(0, pos);
            break;
        }
    }
    // E.g. a name of 16 two-byte characters, 32 bytes, is cut to 30 so no character is split.
    name = name.substr(0, SjisPrefixLength(name, kMaxSpeakerBytes));
    const CommandInfo* info = CommandInfoFor(CommandId::SpeakerName);
    command_.id = CommandId::SpeakerName;
    command_.keyword.assign(info->keyword);
    command_.args[0].assign(name);
    command_.argCount = 1;
    lastPresents_ = info->presents;
    pages_.SetSpeaker(context, context.CurrentWindowIndex(), name);
    state_.ReadStatus().OnSpeakerLine(context);
    return info->result;
}

ScriptResult CScriptInterpreter::RunCommand(ScriptContext& context)
{
    // An unknown keyword yields NONE, which the run passes over; command_.id stays Unknown and
    // nothing presents.
    const CommandInfo* info = FindCommand(command_.keyword);
    if (!info) return ScriptResult::NONE;
    command_.id = info->id;
    // The table gives the default result, and a handler may replace it.
    ScriptResult result = info->result;
    switch (info->id) {
    case CommandId::If: case CommandId::Jump: case CommandId::JumpR: case CommandId::Return:
    case CommandId::JumpClear: case CommandId::Mov: case CommandId::Add: case CommandId::Sub:
    case CommandId::Mul: case CommandId::Div: case CommandId::Mod: case CommandId::Inc:
    case CommandId::Dec: case CommandId::Rnd: case CommandId::SyncStart: case CommandId::SyncEnd:
        result = control_.Run(context, command_);
        break;
    case CommandId::SceneSet: case CommandId::KW: case CommandId::CR: case CommandId::WinCurrent:
    case CommandId::WinFontColor: case CommandId::WinFontColorReset: case CommandId::WinFontSize:
    case CommandId::WinNumber: case CommandId::WinRubi: case CommandId::WinFrame:
    case CommandId::WinClear: case CommandId::WinSetPry: case CommandId::WinDisplay:
    case CommandId::WinImage: case CommandId::WaitIcon: case CommandId::SysLock:
        result = window_.Run(context, command_, result);
        break;
    case CommandId::SltAdd: case CommandId::SltDel: case CommandId::SltRun: case CommandId::SltMaskAdd:
    case CommandId::SltMaskDel: case CommandId::SltMaskSet: case CommandId::SltMaskRun:
        result = choices_.Run(context, command_, result);
        break;
    case CommandId::SndLoad: case CommandId::SndPlay: case CommandId::SndStop:
        result = sound_.Run(context, command_, result);
        break;
    case CommandId::ChrSet: case CommandId::ChrSetXY: {
        // Character layers 0 to 4; another number is refused before it reaches the scene.
        const int32_t n = state_.ResolveValue(command_.Arg(0));
        if (n < 0 || n >= script_layout::kSceneLayerCount - 1) result = ScriptResult::FAILED;
        break;
    }
    case CommandId::ChrDel: {
        const int32_t n = state_.ResolveValue(command_.Arg(0));
        // ALL is accepted whatever its resolved number; any other argument has to be a character
        // number.
        if (!platform::EqualsIgnoreAsciiCase(command_.Arg(0), "ALL") && (n < 0 || n >= script_layout::kSceneLayerCount - 1))
            result = ScriptResult::FAILED;
        break;
    }
    default: break;  // presentation only
    }
    // A failed check stops the scene from presenting the command at all.
    lastPresents_ = info->presents && result != ScriptResult::FAILED;
    return result;
}

void CScriptInterpreter::Present(ScriptContext& context)
{
    if (lastPresents_) present_.Present(context, command_);
}

ScriptResult CScriptInterpreter::Step(ScriptContext& context)
{
    const int index = context.LineIndex();
    const auto line = state_.FetchLine(index);
    if (!line) {
        // Running off the script: the story cannot go on, so it ends instead of spinning
        // over empty lines forever.
        g_errorLog.Format("script %.*s ran past its last line (%d)", static_cast<int>(context.ScriptName().size()),
                          context.ScriptName().data(), index);
        command_.id = CommandId::Unknown;
        lastPresents_ = false;
        return ScriptResult::END;
    }
    // The index advances before interpreting, so a jump can set its own index without it being
    // overwritten.
    context.SetLineIndex(index + 1);
    return Interpret(context, line->text);
}

ScriptResult CScriptInterpreter::RunLines(ScriptContext& context)
{
    ScriptErrorBoxes& boxes = state_.ErrorBoxes();
    boxes.BeginRun();
    const ScriptResult result = RunWithinBudget(context);
    boxes.EndRun();
    return result;
}

ScriptResult CScriptInterpreter::RunWithinBudget(ScriptContext& context)
{
    for (uint64_t work = 0; work < kMaxLinesPerRun;) {
        const uint64_t loadedBefore = state_.ScriptBytesLoaded();
        const ScriptResult result = Step(context);
        // Loaded script bytes count as extra work, e.g. a step that loads three times
        // kScriptBytesPerLine bytes counts as four lines.
        work += 1 + (state_.ScriptBytesLoaded() - loadedBefore) / kScriptBytesPerLine;
        switch (result) {
        // CONTINUE presents and keeps going; JUMPED, NONE, RENDER_SET and FAILED keep going
        // without presenting; any other result presents and ends the run with that result. A spent
        // budget returns NONE.
        case ScriptResult::CONTINUE: Present(context); continue;
        case ScriptResult::JUMPED: case ScriptResult::NONE: case ScriptResult::RENDER_SET:
        case ScriptResult::FAILED: continue;
        default: Present(context); return result;
        }
    }
    return ScriptResult::NONE;
}

int CScriptInterpreter::StartStory(ScriptContext& context, std::string_view scriptName)
{
    // The context and variables are cleared before the script loads, and the pages start after it;
    // the load's result is returned.
    context.Reset();
    state_.ResetVariables();
    const int loaded = state_.LoadScript(context, scriptName);
    pages_.StartStory(context);
    return loaded;
}
