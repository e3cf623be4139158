// The scrambled text block: key byte, 32-bit little-endian length L, then L scrambled bytes
// (the text and a closing zero byte). Used for setup.ini and inside the packed data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The byte positions are walked zig-zag from both ends towards the middle; each byte is
// XORed with the encoded byte before it in that walk, the first one with the key.
void EncodeBlock(uint8_t key, uint8_t* bytes, size_t length);
void DecodeBlock(uint8_t key, uint8_t* bytes, size_t length);

// Key bytes drawn from the C runtime's generator: seed = seed * 22695477 + 1, value = bits
// 16 to 30 of the seed; the key is the value's low byte.
class KeyByteSource {
public:
    explicit KeyByteSource(uint32_t seed) : seed_(seed) {}
    uint8_t Next();

private:
    uint32_t seed_;
};

// The whole block for `text`.
std::vector<uint8_t> MakeTextBlock(uint8_t key, std::string_view text);

// Largest block length accepted when reading: far beyond any configuration or file list.
constexpr uint32_t kMaxTextBlockLength = 64u << 20;

// Reads the block at `pos` of `data` and advances `pos` past it; the text ends at its first
// zero byte. False when the block does not fit in `data` or is longer than the limit.
bool ReadTextBlock(const uint8_t* data, size_t size, size_t& pos, std::string& text);
