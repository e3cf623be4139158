/*
 * Scrambles in place with the rolling key. Byte i uses key byte i mod n, which then grows by its
 * index plus one, so decoding must start from the same key at the buffer's first byte.
 */
#include "game/persist/SaveScrambler.h"

#include <algorithm>
#include <array>

void Scramble(bool decode, std::string_view key, uint8_t* buffer, size_t length)
{
    std::array<uint8_t, 259> rolling{};
    const size_t n = std::min(key.size(), rolling.size());
    if (n == 0) return;
    std::copy_n(reinterpret_cast<const uint8_t*>(key.data()), n, rolling.begin());
    for (size_t i = 0; i < length; ++i) {
        const size_t r = i % n;
        buffer[i] = static_cast<uint8_t>(decode ? buffer[i] - rolling[r] : buffer[i] + rolling[r]);
        rolling[r] = static_cast<uint8_t>(rolling[r] + r + 1);
    }
}
