// Keyword markers "<KW>": one per stretch of text whose read status is kept.
#pragma once
#include <cstdint>
#include <string_view>

class ScriptLines;

// Tags "<...>" (to the next '>' or the end of the file) whose text is exactly "KW", counted
// over the raw bytes of a script; entries named "*.csv" (case-sensitive) have none.
uint32_t CountKeywords(std::string_view fileName, std::string_view bytes);

// How many of the lines 0 to `line` begin with "<KW>": the ordinal of the marker at or
// before `line`, from 1. -1 when the end-of-script line "#" comes first.
int KeywordOrdinal(const ScriptLines& lines, int line);
