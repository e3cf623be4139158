// The message-window side of interpreting a line: text, ruby and speaker names go into the
// current window's page, pages go to the backlog. The message-window subsystem implements
// it (layout, glyph records, backlog); the interpreter only decides what is asked.
#pragma once
#include <string_view>

class ScriptContext;

class PageWriter {
public:
    virtual ~PageWriter() = default;
    // Adds the characters of `text` (Shift-JIS; "\n" is a line feed) to page `window`.
    virtual void AppendText(ScriptContext& context, int window, std::string_view text) = 0;
    // Adds a ruby entry for `text` and then appends `text`.
    virtual void AppendRuby(ScriptContext& context, int window, std::string_view text, std::string_view ruby) = 0;
    // A speaker-name line: the page's speaker and speaker number (from the name table).
    virtual void SetSpeaker(ScriptContext& context, int window, std::string_view name) = 0;
    // <KW>: the page goes to the backlog and its reveal starts after what is shown.
    virtual void KeywordReached(ScriptContext& context, int window) = 0;
    // <WinClear>: the page goes to the backlog's current slot, then it is cleared.
    virtual void ClearPage(ScriptContext& context, int window) = 0;
    // A story starts: every page and the backlog are emptied.
    virtual void StartStory(ScriptContext& context) = 0;
};
