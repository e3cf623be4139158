/*
 * Scrambles text into length-prefixed blocks and reads them back. MakeTextBlock lays out the key
 * and length header and encodes the payload with EncodeBlock; ReadTextBlock checks the header
 * against the buffer and the limit, then undoes the scrambling with DecodeBlock.
 */
#include "install/data/TextBlock.h"

#include <algorithm>
#include <cstring>

namespace {

// Position of step `i` of the zig-zag walk over `length` bytes.
size_t ZigZagPosition(size_t i, size_t length)
{
    // For length 5 the walk visits positions 0, 4, 1, 3, 2.
    return i % 2 == 0 ? i / 2 : length - 1 - i / 2;
}

}  // namespace

void EncodeBlock(uint8_t key, uint8_t* bytes, size_t length)
{
    uint8_t previous = key;
    for (size_t i = 0; i < length; ++i) {
        uint8_t& byte = bytes[ZigZagPosition(i, length)];
        byte ^= previous;
        previous = byte;
    }
}

// Backwards, so every byte is decoded while the encoded byte before it is still in place.
void DecodeBlock(uint8_t key, uint8_t* bytes, size_t length)
{
    for (size_t i = length; i-- > 0;) {
        const uint8_t previous = i == 0 ? key : bytes[ZigZagPosition(i - 1, length)];
        bytes[ZigZagPosition(i, length)] ^= previous;
    }
}

uint8_t KeyByteSource::Next()
{
    seed_ = seed_ * 22695477u + 1u;
    return static_cast<uint8_t>((seed_ >> 16) & 0x7FFF);
}

std::vector<uint8_t> MakeTextBlock(uint8_t key, std::string_view text)
{
    const uint32_t length = static_cast<uint32_t>(text.size() + 1);
    // Zero-filled, so the byte after the copied text is the closing zero that `length` counts.
    std::vector<uint8_t> block(5 + length, 0);
    block[0] = key;
    for (int i = 0; i < 4; ++i)
        block[1 + i] = static_cast<uint8_t>(length >> (8 * i));
    std::memcpy(block.data() + 5, text.data(), text.size());
    EncodeBlock(key, block.data() + 5, length);
    return block;
}

bool ReadTextBlock(const uint8_t* data, size_t size, size_t& pos, std::string& text)
{
    // Testing pos > size first keeps size - pos from wrapping around.
    if (pos > size || size - pos < 5)
        return false;
    const uint8_t key = data[pos];
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= uint32_t{data[pos + 1 + i]} << (8 * i);
    if (length > kMaxTextBlockLength || size - pos - 5 < length)
        return false;
    std::vector<uint8_t> bytes(data + pos + 5, data + pos + 5 + length);
    DecodeBlock(key, bytes.data(), bytes.size());
    const auto zero = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    text.assign(bytes.begin(), zero);
    // pos moves only on success; a block with no zero byte yields its whole payload as text.
    pos += 5 + length;
    return true;
}
