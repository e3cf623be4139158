/*
 * Walks the text character by character, skipping CRs. It opens a new line at each LF or when the
 * next character would pass 34 bytes, and stops at the point a third line would begin. An empty
 * last line is dropped, so empty text gives no lines.
 */
#include "game/persist/SaveSlotText.h"

#include "platform/Encoding.h"

std::vector<std::string> SlotTextLines(std::string_view text)
{
    std::vector<std::string> lines(1);
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\r') {
            ++pos;
            continue;
        }
        const bool lineFeed = c == '\n';
        const size_t length = platform::SjisCharLengthByPair(text, pos);
        if (lineFeed || lines.back().size() + length > kSlotLineBytes) {
            if (lines.size() == kSlotMaxLines) break;
            lines.emplace_back();
        }
        if (!lineFeed) lines.back().append(text.substr(pos, length));
        pos += length;
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}
