/*
 * Splits table text into lines and lines into fields. It steps one Shift-JIS character at a time,
 * so a trail byte never ends a line or a field. Results are views into the caller's text.
 */
#include "game/script/CsvLines.h"

#include <algorithm>

#include "platform/Encoding.h"

bool CsvLines::Next(std::string_view& line)
{
    if (pos_ >= text_.size()) return false;
    size_t end = pos_;
    while (end < text_.size() && text_[end] != '\n') end += platform::SjisCharLengthByLead(text_, end);
    // If the last character's length runs past the text, end is clamped so that substr stays in
    // range.
    if (end > text_.size()) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    // Text that ends in LF yields no empty last line: pos_ then equals the size, and the next call
    // returns false.
    pos_ = end + 1;
    return true;
}

std::string_view CsvFields::Next(bool stopAtCr)
{
    if (ended_) return {};
    const size_t start = pos_;
    while (pos_ < line_.size()) {
        const char c = line_[pos_];
        if (c == ',') {
            const std::string_view field = line_.substr(start, pos_ - start);
            ++pos_;
            return field;
        }
        if (c == '\r' && stopAtCr) {
            // A CR ends the line's last field; nothing after it is read.
            ended_ = true;
            return line_.substr(start, pos_ - start);
        }
        pos_ += platform::SjisCharLengthByLead(line_, pos_);
    }
    ended_ = true;
    return line_.substr(start, std::min(pos_, line_.size()) - start);
}
