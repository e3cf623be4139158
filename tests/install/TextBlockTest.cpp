#include <gtest/gtest.h>

#include "install/data/TextBlock.h"

namespace {

TEST(TextBlock, OneByteIsXoredWithTheKey)
{
    uint8_t byte = 0x41;
    EncodeBlock(0x5A, &byte, 1);
    EXPECT_EQ(byte, 0x41 ^ 0x5A);
    DecodeBlock(0x5A, &byte, 1);
    EXPECT_EQ(byte, 0x41);
}

// The walk is 0, 3, 1, 2: each byte is XORed with the encoded byte before it in the walk.
TEST(TextBlock, EncodesInZigZagOrder)
{
    uint8_t bytes[4] = {1, 2, 3, 4};
    EncodeBlock(0x10, bytes, 4);
    const uint8_t e0 = 1 ^ 0x10, e3 = 4 ^ e0, e1 = 2 ^ e3, e2 = 3 ^ e1;
    EXPECT_EQ(bytes[0], e0);
    EXPECT_EQ(bytes[3], e3);
    EXPECT_EQ(bytes[1], e1);
    EXPECT_EQ(bytes[2], e2);
}

TEST(TextBlock, RoundTripsEveryLength)
{
    for (size_t length = 0; length < 40; ++length) {
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>(0x81 + i * 7);
        const auto block = MakeTextBlock(static_cast<uint8_t>(length * 13), text);
        ASSERT_EQ(block.size(), length + 6);
        EXPECT_EQ(block[1], length + 1);
        size_t pos = 0;
        std::string back;
        ASSERT_TRUE(ReadTextBlock(block.data(), block.size(), pos, back));
        EXPECT_EQ(back, text);
        EXPECT_EQ(pos, block.size());
    }
}

TEST(TextBlock, RefusesBlocksThatDoNotFit)
{
    auto block = MakeTextBlock(3, "[TITLE]\r\nDemo\r\n");
    std::string text;
    size_t pos = 0;
    EXPECT_FALSE(ReadTextBlock(block.data(), block.size() - 1, pos, text));
    block[4] = 0x80;  // length past any limit
    EXPECT_FALSE(ReadTextBlock(block.data(), block.size(), pos, text));
    EXPECT_EQ(pos, 0u);
}

// From seed 1 the generator gives 346 and 130; the keys are their low bytes.
TEST(TextBlock, KeyBytesFollowTheRuntimeGenerator)
{
    KeyByteSource keys(1);
    EXPECT_EQ(keys.Next(), 346 & 0xFF);
    EXPECT_EQ(keys.Next(), 130);
}

}  // namespace
