/*
 * Checks compManager's Compress and Expand on a stream of a 5-byte header, method then
 * little-endian length, followed by either the bytes stored after move-to-front (method 0) or
 * blocks of a pair table and coded data (method 1). Round trips cover empty, random, uniform and
 * text inputs, a hand-built block checks the layout the expander reads, and broken streams must
 * fail with their own result and leave the output empty.
 */
#include <gtest/gtest.h>

#include <random>

#include "install/data/MoveToFront.h"
#include "install/data/compManager.h"

namespace {

std::vector<uint8_t> Expanded(const std::vector<uint8_t>& packed, compManager::Result expected = compManager::kOk)
{
    std::vector<uint8_t> out;
    // A 1 GiB limit, so the size check never trips in round trips.
    EXPECT_EQ(compManager::Expand(packed.data(), packed.size(), out, size_t{1} << 30), expected);
    return out;
}

uint32_t Length(const std::vector<uint8_t>& packed)
{
    // The top byte is widened to uint32_t first, so a value of 0x80 or more doesn't shift into the
    // sign bit of an int.
    return packed[1] | packed[2] << 8 | packed[3] << 16 | uint32_t{packed[4]} << 24;
}

// Walks the blocks of method-1 output until `length` bytes are accounted for.
int CountBlocks(const std::vector<uint8_t>& packed)
{
    size_t pos = compManager::kHeaderSize;
    std::vector<uint8_t> out;
    int blocks = 0;
    size_t restored = 0;
    while (restored < Length(packed)) {
        for (int c = 0; c < 256;) {
            // A count above 127 skips count-127 codes that stand for themselves; otherwise count+1
            // table entries follow, each a left byte plus a right byte when left differs from the
            // code.
            int count = packed[pos++];
            if (count > 127) {
                c += count - 127;
                count = 0;
                // Without the break, a skip reaching 256 would fall into the entry loop and read
                // an entry for a code past 255.
                if (c == 256)
                    break;
            }
            for (int i = 0; i <= count; ++i, ++c) {
                const uint8_t left = packed[pos++];
                if (left != c)
                    ++pos;
            }
        }
        // A big-endian 2-byte size, then that many coded bytes.
        const size_t size = packed[pos] << 8 | packed[pos + 1];
        pos += 2 + size;
        ++blocks;
        // Every block is counted as a full block, so 20000 bytes walk as 4 blocks.
        restored += compManager::kBlockSize;
    }
    // The walk must land exactly on the end of the stream.
    EXPECT_EQ(pos, packed.size());
    return blocks;
}

std::vector<uint8_t> RandomBytes(size_t size, int values, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random() % values);
    return bytes;
}

TEST(CompManager, EmptyFileIsAFiveByteHeaderWithMethodZero)
{
    const auto packed = compManager::Compress(nullptr, 0);
    EXPECT_EQ(packed, (std::vector<uint8_t> {0, 0, 0, 0, 0}));
    EXPECT_TRUE(Expanded(packed).empty());
}

TEST(CompManager, RandomDataFallsBackToMoveToFrontAlone)
{
    const auto input = RandomBytes(100000, 256, 7);
    const auto packed = compManager::Compress(input.data(), input.size());
    EXPECT_EQ(packed[0], 0);
    // Stored output is the input size plus the 5-byte header.
    EXPECT_EQ(packed.size(), input.size() + 5);
    EXPECT_EQ(Expanded(packed), input);
}

TEST(CompManager, EqualBytesPairInFourBlocks)
{
    const std::vector<uint8_t> input(20000, 'x');
    const auto packed = compManager::Compress(input.data(), input.size());
    EXPECT_EQ(packed[0], 1);
    EXPECT_EQ(Length(packed), 20000u);
    EXPECT_EQ(CountBlocks(packed), 4);
    EXPECT_LT(packed.size(), 200u);
    EXPECT_EQ(Expanded(packed), input);
}

// The published encoder fills its pair table here and then never finds a free slot.
TEST(CompManager, FullPairTableEndsTheBlockInsteadOfLooping)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        const auto input = RandomBytes(5001, 50, seed);
        const auto packed = compManager::Compress(input.data(), input.size());
        EXPECT_EQ(Expanded(packed), input) << seed;
    }
}

TEST(CompManager, RoundTripsMixedContent)
{
    std::vector<std::vector<uint8_t>> inputs;
    const std::string script = "<SndPlay voice01,0>\r\n\x82\xa0\x82\xa2\x82\xa4\r\n<UpDate 1,500>\r\n";
    std::vector<uint8_t> text;
    for (int i = 0; i < 400; ++i)
        text.insert(text.end(), script.begin(), script.end());
    inputs.push_back(text);
    inputs.push_back({42});
    inputs.push_back(std::vector<uint8_t>(5000, 0));
    inputs.push_back(std::vector<uint8_t>(5001, 0xFF));
    auto ramp = RandomBytes(30000, 4, 9);
    inputs.push_back(ramp);
    for (const auto& input : inputs) {
        const auto packed = compManager::Compress(input.data(), input.size());
        EXPECT_EQ(Expanded(packed), input) << input.size();
        // No input may grow by more than its header.
        EXPECT_LE(packed.size(), input.size() + 5);
    }
    const auto scriptPacked = compManager::Compress(text.data(), text.size());
    EXPECT_EQ(scriptPacked[0], 1);
}

// A block as the published encoder writes it: a run of 127 codes standing for themselves
// is always followed by one code written out (here 127, itself), then 127 more and code
// 255 as the pair (0, 1).
TEST(CompManager, ExpandsTheReferenceBlockFormat)
{
    // Walked as CountBlocks reads it: 0xFE skips to code 127, 0x7F is 127 as itself, the next 0xFE
    // skips to 255, whose entry is left 0 and right 1; the block is then 3 bytes, 255 255 5, which
    // give 0 1 0 1 5 before move-to-front decoding.
    const std::vector<uint8_t> packed = {1, 5, 0, 0, 0, 0xFE, 0x7F, 0xFE, 0, 1, 0, 3, 0xFF, 0xFF, 5};
    std::vector<uint8_t> expected = {0, 1, 0, 1, 5};
    MoveToFrontDecode(expected.data(), expected.size());
    EXPECT_EQ(Expanded(packed), expected);
}

TEST(CompManager, RefusesHostileStreams)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        compManager::Result result;
    };
    // In "block over 5000" the table ends at code 256 and the size reads 0x13 0x89 = 5001; in "run
    // past 256" the skips carry the code from 1 to 129, 131 and then 259.
    const Case cases[] = {
        {"short header", {1, 5, 0}, compManager::kTruncated},
        {"unknown method", {7, 1, 0, 0, 0, 9}, compManager::kCorrupt},
        {"stored bytes missing", {0, 10, 0, 0, 0, 1, 2}, compManager::kTruncated},
        {"block data missing", {1, 5, 0, 0, 0, 0xFE, 0x7F, 0xFE, 0, 1, 0, 3, 0xFF}, compManager::kTruncated},
        {"table missing", {1, 5, 0, 0, 0, 0xFE, 0x7F, 0xFE, 0}, compManager::kTruncated},
        {"more than claimed", {1, 3, 0, 0, 0, 0xFE, 0x7F, 0xFE, 0, 1, 0, 3, 0xFF, 0xFF, 5}, compManager::kCorrupt},
        // Code 254 stands for (255, 0) and 255 for (254, 0): an expansion without end.
        {"pair cycle", {1, 5, 0, 0, 0, 0xFE, 0x7F, 0xFD, 0xFF, 0, 0, 0xFE, 0, 0, 1, 0xFF}, compManager::kCorrupt},
        {"block over 5000", {1, 5, 0, 0, 0, 0xFE, 0x7F, 0xFE, 0xFF, 0x13, 0x89}, compManager::kCorrupt},
        {"run past 256", {1, 5, 0, 0, 0, 0, 0, 0xFF, 0x81, 0xFF}, compManager::kCorrupt},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        EXPECT_EQ(compManager::Expand(c.data.data(), c.data.size(), out, 1u << 20), c.result) << c.what;
        // A failed expansion must leave `out` empty, not partly filled.
        EXPECT_TRUE(out.empty()) << c.what;
    }
    // Method 0 claiming 0x40 << 24 = 1073741824 bytes, over the 1 MiB limit, is refused as too
    // large.
    const std::vector<uint8_t> huge = {0, 0, 0, 0, 0x40};
    std::vector<uint8_t> out;
    EXPECT_EQ(compManager::Expand(huge.data(), huge.size(), out, 1u << 20), compManager::kTooLarge);
}

}  // namespace
