#include "game/persist/ReadPosition.h"

#include "game/persist/Keywords.h"
#include "game/persist/ReadStatusTable.h"
#include "game/script/ScriptContext.h"

// At a marker or speaker line lineIndex already points past it. The ordinal is taken up to
// the line that ran, so a marker right before the end line or before another marker still
// gets its own flag.
void ReadPosition::Locate(const ScriptContext& context)
{
    script_ = table_.FindScript(context.ScriptName());
    counter_ = KeywordOrdinal(lines_, context.LineIndex() - 1);
}

void ReadPosition::OnScriptLoaded(const ScriptContext& context)
{
    Locate(context);
}

void ReadPosition::OnPositionChanged(const ScriptContext& context)
{
    counter_ = KeywordOrdinal(lines_, context.LineIndex());
}

void ReadPosition::OnKeyword(const ScriptContext& context)
{
    Locate(context);
    if (table_.IsRead(script_, counter_) == 1) {
        textRead_ = 1;
    } else {
        textRead_ = 0;
        table_.MarkRead(script_, counter_, 1);
    }
    ++counter_;
}

void ReadPosition::OnSpeakerLine(const ScriptContext& context)
{
    Locate(context);
    textRead_ = table_.IsRead(script_, counter_ + 1) == 1 ? 1 : 0;
}
