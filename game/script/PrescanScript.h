// Splits script text into logical lines and labels in one sweep: commands in angle
// brackets, speaker names in full-width brackets, labels in square brackets, comments,
// and runs of text between them. Shift-JIS aware: a trail byte never ends a construct.
#pragma once
#include <string_view>

#include "game/script/LabelTable.h"
#include "game/script/ScriptLines.h"

// Replaces the contents of `lines` and `labels` with those of `text`.
void PrescanScript(std::string_view text, ScriptLines& lines, LabelTable& labels);
