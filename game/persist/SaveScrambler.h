// The rolling-key scrambler of save files: each byte moves by the key byte at its position
// in the key, and every use of a key byte advances it by its position plus one, so a run of
// zeros does not simply repeat the key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Adds (decode false) or subtracts (decode true) the rolling key, modulo 256, over
// `length` bytes. At most the first 259 bytes of `key` are used; an empty key changes
// nothing.
void Scramble(bool decode, std::string_view key, uint8_t* buffer, size_t length);
