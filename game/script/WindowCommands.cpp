/*
 * Runs message-window script commands for the window that is current at entry. Most commands only
 * store values at fixed offsets in the ScriptContext (style colour, glyph size, window record
 * fields, global switches). Text commands go to the PageWriter for that window. Numeric arguments
 * are resolved through CGameState.
 */
#include "game/script/WindowCommands.h"

#include "game/script/CGameState.h"
#include "game/script/PageWriter.h"
#include "game/script/ScriptContext.h"
#include "game/base/SjisText.h"
#include "platform/AsciiCase.h"

using namespace script_layout;

namespace {
constexpr int kDefaultGlyphSize = 18;

bool IsOn(std::string_view word)
{
    return platform::EqualsIgnoreAsciiCase(word, "ON");
}

// Keeps the low 8 bits: 300 becomes 44, and -1 becomes 255.
uint8_t LowByte(int32_t value)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(value));
}

// The colour is three consecutive bytes, r, g and b, at the style's colour field.
void SetStyleColour(ScriptContext& context, int window, uint8_t r, uint8_t g, uint8_t b)
{
    const size_t style = ScriptContext::StyleOffset(window) + style::colour;
    context.SetByte(style + 0, r);
    context.SetByte(style + 1, g);
    context.SetByte(style + 2, b);
}
}  // namespace

std::string WindowCommands::FormatNumber(uint32_t value, bool fullWidth, bool comma)
{
    const std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the count of digits from it to the end is a
        // multiple of three. For "1234567" that happens at i=1 (6 left) and i=4 (3 left), giving
        // 1,234,567.
        if (comma && i > 0 && (digits.size() - i) % 3 == 0) out += fullWidth ? "\x81\x43" : ",";  // "，"
        if (fullWidth) {
            // Full-width digits ０ to ９ are 0x82 0x4F to 0x82 0x58 in Shift-JIS.
            out += static_cast<char>(0x82);
            out += static_cast<char>(0x4F + (digits[i] - '0'));
        } else {
            out += digits[i];
        }
    }
    return out;
}

ScriptResult WindowCommands::Run(ScriptContext& context, const ScriptCommand& command, ScriptResult done)
{
    // The window is read once before the switch, so a WinCurrent change applies only to later
    // commands.
    const int window = context.CurrentWindowIndex();
    switch (command.id) {
    case CommandId::KW:
        state_.ReadStatus().OnKeyword(context);
        pages_.KeywordReached(context, window);
        break;
    case CommandId::CR: pages_.AppendText(context, window, "\n"); break;
    case CommandId::WinCurrent: {
        const int32_t n = state_.ResolveValue(command.Arg(0));
        // An out-of-range window returns FAILED without writing anything.
        if (n < 0 || n >= kWindowCount) return ScriptResult::FAILED;
        context.SetInt(currentWindow.offset, n);
        break;
    }
    case CommandId::WinFontColor:
        SetStyleColour(context, window, LowByte(state_.ResolveValue(command.Arg(0))),
                       LowByte(state_.ResolveValue(command.Arg(1))), LowByte(state_.ResolveValue(command.Arg(2))));
        break;
    case CommandId::WinFontColorReset: SetStyleColour(context, window, 255, 255, 255); break;
    case CommandId::WinFontSize: {
        const size_t style = ScriptContext::StyleOffset(window);
        // The arguments are offsets from 18: 0 gives 18 and -4 gives 14. The sum is formed in 64
        // bits before narrowing.
        context.SetInt(style + style::glyphWidth, static_cast<int32_t>(int64_t{kDefaultGlyphSize} + state_.ResolveValue(command.Arg(0))));
        context.SetInt(style + style::glyphHeight, static_cast<int32_t>(int64_t{kDefaultGlyphSize} + state_.ResolveValue(command.Arg(1))));
        break;
    }
    case CommandId::WinNumber: {
        // A negative value is reinterpreted as unsigned, so -1 prints 4294967295.
        const auto value = static_cast<uint32_t>(state_.ResolveValue(command.Arg(0)));
        const bool full = platform::EqualsIgnoreAsciiCase(command.Arg(1), "Full");
        const bool comma = platform::EqualsIgnoreAsciiCase(command.Arg(2), "Comma");
        pages_.AppendText(context, window, FormatNumber(value, full, comma));
        break;
    }
    case CommandId::WinRubi: pages_.AppendRuby(context, window, command.Arg(0), command.Arg(1)); break;
    case CommandId::WinFrame:
        context.SetInt(ScriptContext::WindowRecordOffset(window) + window_record::frameOn, IsOn(command.Arg(0)) ? 1 : 0);
        break;
    case CommandId::WinClear: pages_.ClearPage(context, window); break;
    case CommandId::WinSetPry:
        // WinSetPry takes one argument per window: argument w sets window w.
        for (int w = 0; w < kWindowCount; ++w)
            context.SetByte(ScriptContext::WindowRecordOffset(w) + window_record::priority,
                            LowByte(state_.ResolveValue(command.Arg(w))));
        break;
    case CommandId::WinDisplay: context.SetInt(windowDisplayOn.offset, IsOn(command.Arg(0)) ? 1 : 0); break;
    case CommandId::WinImage:
        context.SetText(ScriptContext::WindowRecordOffset(window) + window_record::imageName, kNameSize, command.Arg(0));
        break;
    case CommandId::WaitIcon: context.SetInt(waitIconOn.offset, IsOn(command.Arg(0)) ? 1 : 0); break;
    case CommandId::SysLock: context.SetInt(sysLockOn.offset, IsOn(command.Arg(0)) ? 1 : 0); break;
    case CommandId::SceneSet: context.SetText(sceneName.offset, sceneName.size, command.Arg(0)); break;
    default: break;
    }
    // Every case except a failed WinCurrent returns the caller's done result.
    return done;
}
