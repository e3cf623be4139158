// Where pages go when they leave the window: the backlog keeps the text each <KW> revealed,
// the text up to the choices when they are shown, and the page at <WinClear>. Until a
// backlog is given NoPageBacklog drops them.
#pragma once

class ScriptContext;

class PageBacklog {
public:
    virtual ~PageBacklog() = default;
    // Window `window` reached <KW> or showed choices: what was added to its page since the
    // last <KW> becomes a new message.
    virtual void KeepPage(const ScriptContext& context, int window) = 0;
    // <WinClear> of window `window`: the whole page goes to the current slot, which the next
    // message takes over.
    virtual void PageCleared(const ScriptContext& context, int window) = 0;
    // A story starts: everything kept is dropped.
    virtual void Clear() = 0;
};

class NoPageBacklog : public PageBacklog {
public:
    void KeepPage(const ScriptContext&, int) override {}
    void PageCleared(const ScriptContext&, int) override {}
    void Clear() override {}
};
