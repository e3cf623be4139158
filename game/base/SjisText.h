// Small helpers over Shift-JIS byte text shared by the script reader, the tables and the
// interpreter: whole-character stepping, ASCII-only case folding and C-style number reading.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Bytes of the character starting at text[pos]: 2 for a lead byte followed by another byte,
// otherwise 1 (a lead byte at the very end stands alone).
size_t SjisCharLength(std::string_view text, size_t pos);

// The longest prefix of `text` of at most `limit` bytes that ends on a character boundary.
size_t SjisPrefixLength(std::string_view text, size_t limit);

// Keywords and option words compare without regard to ASCII case; other bytes exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// What atoi reads: leading blanks, an optional sign, decimal digits; stops at the first
// other byte. Values beyond 32 bits saturate instead of overflowing.
int32_t ParseInt(std::string_view text);

// The full-width bracket pair around speaker names.
inline constexpr unsigned char kSjisBracketLead = 0x81;
inline constexpr unsigned char kSpeakerOpenTrail = 0x79;
inline constexpr unsigned char kSpeakerCloseTrail = 0x7A;
