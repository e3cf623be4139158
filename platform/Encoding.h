// Shift-JIS (code page 932, with the NEC and IBM rows) <-> UTF-8 at the toolkit and file
// boundary. Invalid input bytes become U+FFFD / "?" rather than failing the whole text.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

// Conversions for native texts that must come back byte for byte: paths, and names that
// stand for them. A character Shift-JIS cannot hold (or could hold only as another
// character), any byte that is not UTF-8, and the user-defined characters that serve as
// escapes travel as one escape per byte: lead 0xF0 or 0xF1, trail 0x80-0xBF. Escapes
// hold no ASCII byte, so separators, dots and letters keep their meaning.
std::string Utf8ToSjisLossless(std::string_view utf8);
std::string SjisToUtf8Lossless(std::string_view sjis);

// A UTF-8 text for one line of a terminal or a log: control characters (and, when asked,
// backslashes) written as escapes (\x1b, \\), so a name from outside can neither
// start a new line nor steer the terminal.
std::string WithControlEscapes(std::string_view utf8, bool escapeBackslashes = false);

// True when `c` starts a two-byte Shift-JIS character.
constexpr bool IsSjisLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// True when `c` may follow a lead byte. The range holds 0x5C (backslash) and ASCII letters,
// so path splitting and case folding must step over whole characters.
constexpr bool IsSjisTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Two ways of stepping over a character, for two kinds of text:
//
// By lead byte alone: 2 for a lead byte with any byte after it, else 1 (a lead byte at the
// very end stands alone). The engine's text readers (scripts, tables, names) step this way.
constexpr size_t SjisCharLengthByLead(std::string_view text, size_t pos)
{
    return pos + 1 < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
}

// By whole pair: 2 only when a lead byte is followed by a valid trail byte, else 1. Path
// splitting, key folding and conversion step this way, so a broken pair never swallows the
// separator or letter after it.
constexpr size_t SjisCharLengthByPair(std::string_view text, size_t pos)
{
    return pos + 1 < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[pos])) &&
                   IsSjisTrailByte(static_cast<unsigned char>(text[pos + 1]))
               ? 2
               : 1;
}

}  // namespace platform
