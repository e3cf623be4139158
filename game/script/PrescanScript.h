// Splits script text into logical lines and labels in one sweep: commands in angle
// brackets, speaker names in full-width brackets, labels in square brackets, comments,
// and runs of text between them. Shift-JIS aware: a trail byte never ends a construct.
#pragma once
#include <string_view>
#include <vector>

#include "game/script/LabelTable.h"
#include "game/script/ScriptLines.h"

// A construct the end of the text cut off: the game drops it (or, for a block comment,
// everything after it).
struct UnterminatedConstruct {
    enum class Kind { Label, Command, BlockComment };
    Kind kind;
    int sourceLine;  // where it starts
};

// Replaces the contents of `lines` and `labels` with those of `text`; when `unterminated`
// is given, it receives the constructs cut off by the end of the text.
void PrescanScript(std::string_view text, ScriptLines& lines, LabelTable& labels,
                   std::vector<UnterminatedConstruct>* unterminated = nullptr);
