// Stands in for the subsystems that do not exist yet: records every hand-over from the
// interpreter (presentation, sound, page text, read status) as one readable line each,
// and keeps the text of each window's page so tests can see what a KW would show.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/script/PageWriter.h"
#include "game/script/ReadStatusSeam.h"
#include "game/script/ScriptPresent.h"

class RecordingPresent : public ScriptPresent, public PageWriter, public ReadStatusSeam {
public:
    // ScriptPresent
    void Present(ScriptContext& context, const ScriptCommand& command) override;
    void Sound(ScriptContext& context, const SoundRequest& request) override;
    bool IsSkipping() const override { return skipping_; }

    // PageWriter
    void AppendText(ScriptContext& context, int window, std::string_view text) override;
    void AppendRuby(ScriptContext& context, int window, std::string_view text, std::string_view ruby) override;
    void SetSpeaker(ScriptContext& context, int window, std::string_view name) override;
    void KeywordReached(ScriptContext& context, int window) override;
    void ClearPage(ScriptContext& context, int window) override;
    void StartStory(ScriptContext& context) override;

    // ReadStatusSeam
    void OnScriptLoaded(const ScriptContext& context) override;
    void OnPositionChanged(const ScriptContext& context) override;
    void OnKeyword(const ScriptContext& context) override;
    void OnSpeakerLine(const ScriptContext& context) override;

    void SetSkipping(bool on) { skipping_ = on; }
    const std::vector<std::string>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Text of a window's page since it was last cleared.
    const std::string& PageText(int window) const { return pages_.at(static_cast<size_t>(window)); }
    // The page text each KW handed to the backlog, in order.
    const std::vector<std::string>& KeywordPages() const { return keywordPages_; }

private:
    std::vector<std::string> events_;
    std::array<std::string, 3> pages_;
    std::vector<std::string> keywordPages_;
    bool skipping_ = false;
};
