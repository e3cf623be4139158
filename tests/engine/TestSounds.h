// Sounds for tests that play through the game's channels.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/base/LittleEndian.h"

// `seconds` of a constant 16-bit stereo level at 44100 Hz as a WAVE file.
inline std::string ConstantWave(int16_t level, uint32_t seconds = 2)
{
    const uint32_t bytes = seconds * 176400;
    std::string file(44 + bytes, '\0');
    auto* p = reinterpret_cast<uint8_t*>(file.data());
    std::copy_n("RIFF", 4, p);
    WriteLe32(p + 4, 36 + bytes);
    std::copy_n("WAVEfmt ", 8, p + 8);
    WriteLe32(p + 16, 16);
    WriteLe16(p + 20, 1);
    WriteLe16(p + 22, 2);
    WriteLe32(p + 24, 44100);
    WriteLe32(p + 28, 176400);
    WriteLe16(p + 32, 4);
    WriteLe16(p + 34, 16);
    std::copy_n("data", 4, p + 36);
    WriteLe32(p + 40, bytes);
    for (uint32_t i = 0; i < bytes; i += 2) WriteLe16(p + 44 + i, static_cast<uint16_t>(level));
    return file;
}
