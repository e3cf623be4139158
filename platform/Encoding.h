// Shift-JIS (code page 932, with the NEC and IBM rows) <-> UTF-8 at the toolkit and file
// boundary. Invalid input bytes become U+FFFD / "?" rather than failing the whole text.
#pragma once
#include <string>
#include <string_view>

namespace platform {

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

// True when `c` starts a two-byte Shift-JIS character.
constexpr bool IsSjisLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace platform
