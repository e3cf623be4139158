/*
 * Executes the choice script commands by writing entries into the choice areas of the script
 * context, which CSelect later reads to lay out rows and key colours. Each add clears its entry
 * first. It marks the entry with kind 0 for a text row or kind 1 for a picture entry, along with
 * its number, label and caption or key colour. An index outside the list makes the command fail;
 * otherwise it returns the `done` result the caller passed in. The run commands only raise
 * choicePending, and the mask set command only stores the picture name.
 */
#include "game/script/ChoiceCommands.h"

#include <cstring>

#include "game/script/CGameState.h"
#include "game/script/ScriptContext.h"
#include "game/base/SjisText.h"
#include "platform/AsciiCase.h"

using namespace script_layout;

namespace {

void ClearEntry(ScriptContext& context, size_t offset)
{
    // Zeroing the whole entry leaves the label empty, which CSelect treats as a row that cannot be
    // chosen.
    std::memset(context.Bytes(offset, kChoiceSize), 0, kChoiceSize);
}

// The entry number of `text`, or -1 when it lies outside 0 to count - 1.
int EntryNumber(const CGameState& state, std::string_view text, int count)
{
    const int32_t n = state.ResolveValue(text);
    // With a count of kChoiceCount, a value of kChoiceCount or any negative value gives -1.
    return n >= 0 && n < count ? n : -1;
}

// "all" clears every entry; otherwise entry n. False when n is outside the list.
bool Delete(ScriptContext& context, const CGameState& state, std::string_view which, int count,
            size_t (*offsetOf)(int))
{
    // "all" is matched without regard to ASCII case, and `offsetOf` selects which of the two lists
    // is cleared.
    if (platform::EqualsIgnoreAsciiCase(which, "all")) {
        for (int i = 0; i < count; ++i) ClearEntry(context, offsetOf(i));
        return true;
    }
    const int n = EntryNumber(state, which, count);
    if (n < 0) return false;
    ClearEntry(context, offsetOf(n));
    return true;
}

size_t ChoiceAt(int n) { return ScriptContext::ChoiceOffset(n); }
size_t MaskChoiceAt(int n) { return ScriptContext::MaskChoiceOffset(n); }

}  // namespace

ScriptResult ChoiceCommands::Run(ScriptContext& context, const ScriptCommand& command, ScriptResult done)
{
    switch (command.id) {
    case CommandId::SltAdd: {
        const int n = EntryNumber(state_, command.Arg(0), kChoiceCount);
        if (n < 0) return ScriptResult::FAILED;
        const size_t entry = ChoiceAt(n);
        ClearEntry(context, entry);
        context.SetByte(entry + choice::kind, 0);
        context.SetByte(entry + choice::number, static_cast<uint8_t>(n));
        // With two arguments the second is the caption and the row cannot be chosen.
        const bool hasLabel = command.argCount >= 3;
        // Without a label the cleared entry keeps an empty label.
        if (hasLabel) context.SetText(entry + choice::label, kNameSize, command.Arg(1));
        context.SetText(entry + choice::caption, choice::captionSize, command.Arg(hasLabel ? 2 : 1));
        break;
    }
    case CommandId::SltDel:
        if (!Delete(context, state_, command.Arg(0), kChoiceCount, ChoiceAt)) return ScriptResult::FAILED;
        break;
    case CommandId::SltMaskAdd: {
        const int n = EntryNumber(state_, command.Arg(0), kMaskChoiceCount);
        if (n < 0) return ScriptResult::FAILED;
        const size_t entry = MaskChoiceAt(n);
        ClearEntry(context, entry);
        context.SetByte(entry + choice::kind, 1);
        context.SetByte(entry + choice::number, static_cast<uint8_t>(n));
        context.SetText(entry + choice::label, kNameSize, command.Arg(1));
        for (int i = 0; i < 3; ++i)
            context.SetByte(entry + choice::keyRgb + i,
                            static_cast<uint8_t>(static_cast<uint32_t>(state_.ResolveValue(command.Arg(2 + i)))));
        break;
    }
    case CommandId::SltMaskDel:
        if (!Delete(context, state_, command.Arg(0), kMaskChoiceCount, MaskChoiceAt)) return ScriptResult::FAILED;
        break;
    // Only the name is stored here; loading the picture happens elsewhere.
    case CommandId::SltMaskSet: context.SetText(maskImage.offset, maskImage.size, command.Arg(0)); break;
    case CommandId::SltRun:
    // Both run commands raise the same flag.
    case CommandId::SltMaskRun: context.SetByte(choicePending.offset, 1); break;
    default: break;
    }
    return done;
}
