/*
 * Interprets SndLoad, SndStop and SndPlay. The first argument must name a channel; otherwise the
 * result is FAILED and nothing changes. Each command updates that channel's record in the context,
 * then hands a SoundRequest to ScriptPresent::Sound. It returns the caller's `done` value unless a
 * voice is skipped.
 */
#include "game/script/SoundCommands.h"

#include "game/script/CGameState.h"
#include "game/script/ScriptContext.h"
#include "game/script/ScriptPresent.h"
#include "game/base/SjisText.h"
#include "platform/AsciiCase.h"

using namespace script_layout;

namespace {
// The array index is the channel number, so voice01 is 5, matching kFirstVoiceChannel.
constexpr std::string_view kChannelNames[] = {"bgm01", "bgm02", "se01", "se02", "se03", "voice01", "voice02", "voice03"};

SoundFade FadeOf(std::string_view word)
{
    // The match ignores case, and any other word means no fade.
    if (platform::EqualsIgnoreAsciiCase(word, "FADE")) return SoundFade::Fade;
    if (platform::EqualsIgnoreAsciiCase(word, "FADES")) return SoundFade::FadeAndWait;
    return SoundFade::None;
}
}  // namespace

int SoundCommands::ChannelNumber(std::string_view name)
{
    for (int i = 0; i < kChannelCount; ++i)
        if (kChannelNames[i] == name) return i;
    return -1;
}

ScriptResult SoundCommands::Run(ScriptContext& context, const ScriptCommand& command, ScriptResult done)
{
    const int channel = ChannelNumber(command.Arg(0));
    if (channel < 0) return ScriptResult::FAILED;
    const size_t record = ScriptContext::ChannelOffset(channel);
    SoundRequest request;
    request.channel = channel;

    if (command.id == CommandId::SndLoad) {
        context.SetText(record + channel::fileName, kNameSize, command.Arg(1));
        request.kind = SoundRequest::Kind::Load;
        request.file = command.Arg(1);
        present_.Sound(context, request);
        return done;
    }

    if (command.id == CommandId::SndStop) {
        // Stopping clears resumeOnLoad, which only a looping SndPlay sets again.
        context.SetInt(record + channel::resumeOnLoad, 0);
        request.kind = SoundRequest::Kind::Stop;
        request.fade = FadeOf(command.Arg(1));
        // The duration goes through ResolveValue, so it may be a variable name or a literal.
        request.fadeMs = state_.ResolveValue(command.Arg(2));
        present_.Sound(context, request);
        return done;
    }

    // SndPlay ch,file[,loop][,pan][,FADE|FADES][,ms]; the pan is read and has no effect.
    const std::string_view file = command.Arg(1);
    // Voice channels 5 to 7 use page slots 0 to 2, kNameSize apart. For example, voice02 (6)
    // writes at voiceNames + kNameSize.
    if (channel >= kFirstVoiceChannel) {
        // The page keeps the voice for replay from the backlog.
        const size_t voiceSlot = ScriptContext::PageOffset(context.CurrentWindowIndex()) + page::voiceNames +
                                 (channel - kFirstVoiceChannel) * kNameSize;
        context.SetText(voiceSlot, kNameSize, file);
        // In skip mode the name is still kept for the backlog, but no request is sent.
        if (present_.IsSkipping()) return ScriptResult::FAILED;
    }
    request.kind = SoundRequest::Kind::Play;
    request.loop = platform::EqualsIgnoreAsciiCase(command.Arg(2), "loop");
    context.SetInt(record + channel::loop, request.loop ? 1 : 0);
    // A non-looping play leaves resumeOnLoad as it was.
    if (request.loop) context.SetInt(record + channel::resumeOnLoad, 1);
    request.replayLoaded = file == "BUF";
    // "BUF" replays what SndLoad prepared, so the file name SndLoad recorded is kept.
    if (!request.replayLoaded) context.SetText(record + channel::fileName, kNameSize, file);
    request.file = file;
    // Argument 3, the pan, is skipped, so the fade word is argument 4 and its time is argument 5.
    request.fade = FadeOf(command.Arg(4));
    request.fadeMs = state_.ResolveValue(command.Arg(5));
    present_.Sound(context, request);
    return done;
}
