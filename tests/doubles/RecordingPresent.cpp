/*
 * Records every call as one line in events_ that starts with a tag, for example "Text 0 hello" or
 * "KW 1". AppendText, AppendRuby, KeywordReached and ClearPage also keep per-window page text in
 * pages_. They reach pages_ through at(), so a window outside 0 to 2 throws std::out_of_range
 * before anything is recorded. KeywordReached snapshots the page as it stands into keywordPages_
 * without clearing it.
 */
#include "tests/doubles/RecordingPresent.h"

#include "game/script/ScriptContext.h"

namespace {
const char* FadeName(SoundFade fade)
{
    // Any fade other than the two named ones prints "-".
    switch (fade) {
    case SoundFade::Fade: return "FADE";
    case SoundFade::FadeAndWait: return "FADES";
    default: return "-";
    }
}

const char* KindName(SoundRequest::Kind kind)
{
    // Every kind other than Load and Play prints "Stop".
    switch (kind) {
    case SoundRequest::Kind::Load: return "Load";
    case SoundRequest::Kind::Play: return "Play";
    default: return "Stop";
    }
}
}  // namespace

void RecordingPresent::Present(ScriptContext&, const ScriptCommand& command)
{
    // Keyword "BG" with arguments "a" and "b" gives "Present BG a,b"; with no arguments it gives
    // "Present BG".
    std::string event = "Present " + command.keyword;
    for (int i = 0; i < command.argCount; ++i) {
        event += i == 0 ? ' ' : ',';
        event += command.Arg(i);
    }
    events_.push_back(std::move(event));
}

void RecordingPresent::Sound(ScriptContext&, const SoundRequest& r)
{
    // A looping Play of "se01" on channel 2 with Fade over 500 ms gives "Sound Play 2 se01 loop
    // FADE 500"; " buf" comes before " loop" when both are set.
    events_.push_back(std::string("Sound ") + KindName(r.kind) + " " + std::to_string(r.channel) + " " +
                      std::string(r.file) + (r.replayLoaded ? " buf" : "") + (r.loop ? " loop" : "") + " " +
                      FadeName(r.fade) + " " + std::to_string(r.fadeMs));
}

void RecordingPresent::AppendText(ScriptContext&, int window, std::string_view text)
{
    pages_.at(static_cast<size_t>(window)).append(text);
    events_.push_back("Text " + std::to_string(window) + " " + std::string(text));
}

void RecordingPresent::AppendRuby(ScriptContext&, int window, std::string_view text, std::string_view ruby)
{
    // Only the base text joins the page; the ruby appears in the event alone.
    pages_.at(static_cast<size_t>(window)).append(text);
    events_.push_back("Ruby " + std::to_string(window) + " " + std::string(text) + " " + std::string(ruby));
}

void RecordingPresent::SetSpeaker(ScriptContext&, int window, std::string_view name)
{
    // The speaker name is not added to the page text.
    events_.push_back("Speaker " + std::to_string(window) + " " + std::string(name));
}

void RecordingPresent::KeywordReached(ScriptContext&, int window)
{
    // The snapshot is a copy, so later appends to the page do not change what this KW recorded.
    keywordPages_.push_back(pages_.at(static_cast<size_t>(window)));
    events_.push_back("KW " + std::to_string(window));
}

void RecordingPresent::ClearPage(ScriptContext&, int window)
{
    pages_.at(static_cast<size_t>(window)).clear();
    events_.push_back("Clear " + std::to_string(window));
}

void RecordingPresent::StartStory(ScriptContext&)
{
    // Empties all three pages but keeps events_ and keywordPages_.
    for (std::string& page : pages_) page.clear();
    events_.push_back("StartStory");
}

void RecordingPresent::OnScriptLoaded(const ScriptContext& context)
{
    // The script name and line index come from the context as it is when loading ends.
    events_.push_back("Loaded " + std::string(context.ScriptName()) + " " + std::to_string(context.LineIndex()));
}

void RecordingPresent::OnPositionChanged(const ScriptContext& context)
{
    // Position, keyword and speaker-line notices record only the line index.
    events_.push_back("Position " + std::to_string(context.LineIndex()));
}

void RecordingPresent::OnKeyword(const ScriptContext& context)
{
    events_.push_back("ReadKW " + std::to_string(context.LineIndex()));
}

void RecordingPresent::OnSpeakerLine(const ScriptContext& context)
{
    events_.push_back("ReadName " + std::to_string(context.LineIndex()));
}
