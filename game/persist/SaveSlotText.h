// The lines a text of the in-game save screen's slots takes: a new line after 34 bytes or
// at a line feed, carriage returns left out, and no more than two lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kSlotLineBytes = 34;
inline constexpr size_t kSlotMaxLines = 2;

// A double-byte character that would cross the 34-byte mark starts the next line whole.
std::vector<std::string> SlotTextLines(std::string_view text);
