// A save file is outside input: before a loaded story replaces the running one, every field
// the game uses as an index, a count or a length must lie in its range. The line index is
// checked against the script once that script has been read.
#pragma once

class ScriptContext;

// True when the names are terminated and the script name is not empty, the window, call
// depth, choice counts and mode, layer slots and drawing orders, pool records and page
// glyph, ruby and reveal counts are in range, and the line index is not negative.
bool IsLoadableContext(const ScriptContext& context);
