// UTF-8 text from a u8 literal: the plain literals of the tests are Shift-JIS.
#pragma once
#include <string>

inline std::string U8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}
