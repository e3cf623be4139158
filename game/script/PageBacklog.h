// Where pages go when they leave the window: the backlog keeps a copy of the page at each
// <KW>, at <WinClear> and when choices are shown. Until the backlog exists NoPageBacklog
// drops them.
#pragma once
#include "game/text/TextPage.h"

class PageBacklog {
public:
    virtual ~PageBacklog() = default;
    // A page reached <KW> or showed choices: a copy goes to the backlog's current slot.
    virtual void KeepPage(TextPageView page) = 0;
    // <WinClear>: the page goes to the current slot, and later text opens a new one.
    virtual void PageCleared(TextPageView page) = 0;
    // A story starts: everything kept is dropped.
    virtual void Clear() = 0;
};

class NoPageBacklog : public PageBacklog {
public:
    void KeepPage(TextPageView) override {}
    void PageCleared(TextPageView) override {}
    void Clear() override {}
};
