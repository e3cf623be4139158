// Small helpers over Shift-JIS byte text shared by the script reader, the tables and the
// interpreter: cutting at character boundaries and C-style number reading. Character
// stepping and case folding live with the platform's text helpers (platform/Encoding.h,
// platform/AsciiCase.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The longest prefix of `text` of at most `limit` bytes that ends on a character boundary,
// stepping as the text readers do (platform::SjisCharLengthByLead).
size_t SjisPrefixLength(std::string_view text, size_t limit);

// What atoi reads: leading blanks, an optional sign, decimal digits; stops at the first
// other byte. Values beyond 32 bits saturate instead of overflowing.
int32_t ParseInt(std::string_view text);

// The full-width bracket pair around speaker names.
inline constexpr unsigned char kSjisBracketLead = 0x81;
inline constexpr unsigned char kSpeakerOpenTrail = 0x79;
inline constexpr unsigned char kSpeakerCloseTrail = 0x7A;
