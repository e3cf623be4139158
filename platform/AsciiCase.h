// ASCII-only case folding for names compared without regard to case. Only 'A'..'Z' change;
// every other byte, Shift-JIS included, compares exactly.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Encoding.h"

namespace platform {

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every byte in 'A'..'Z', trail bytes of Shift-JIS characters included. Archive names and
// keywords fold this way; both sides of a comparison are folded alike, so lookups match.
inline std::string LowerAsciiBytes(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = LowerAscii(c);
    return folded;
}

inline bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// Only letters that are characters of their own: a trail byte that looks like a letter
// stays, so two Shift-JIS characters differing in it remain different names (registry keys
// and value names).
inline std::string LowerAsciiChars(std::string_view sjis)
{
    std::string folded(sjis);
    for (size_t pos = 0; pos < folded.size();) {
        const size_t length = SjisCharLengthByPair(folded, pos);
        if (length == 1)
            folded[pos] = LowerAscii(folded[pos]);
        pos += length;
    }
    return folded;
}

}  // namespace platform
