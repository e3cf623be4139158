/*
 * Cuts Shift-JIS text at character boundaries and reads saturating integers.
 */
#include "game/base/SjisText.h"

#include <limits>

#include "platform/Encoding.h"

size_t SjisPrefixLength(std::string_view text, size_t limit)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = platform::SjisCharLengthByLead(text, pos);
        // A character that would cross the limit is left out whole: a limit of 3 over two 2-byte
        // characters returns 2.
        if (pos + length > limit) break;
        pos += length;
    }
    return pos;
}

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

int32_t ParseInt(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Clamping at 2^31 keeps the 64-bit sum from overflowing on long digit runs.
        if (value > kLimit) value = kLimit;
    }
    // 2^31 negates to the int32 minimum, so "-2147483648" and any larger negative yield it;
    // positives saturate to the maximum below.
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(value >= kLimit ? kLimit - 1 : value);
}
