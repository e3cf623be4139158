#include "game/resources/LzssDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string DecodeToString(const std::vector<uint8_t>& input, size_t outputSize, size_t* produced = nullptr)
{
    std::string out(outputSize, '\x7F');
    const size_t n = lzss::Decode(input.data(), input.size(), reinterpret_cast<uint8_t*>(out.data()), outputSize);
    if (produced) *produced = n;
    return out;
}

// A reference item: 12-bit ring position, length 3..18.
std::vector<uint8_t> Ref(unsigned position, unsigned length)
{
    return {static_cast<uint8_t>(position & 0xFF), static_cast<uint8_t>(((position >> 4) & 0xF0) | (length - 3))};
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(LzssDecoder, LiteralsFollowTheFlagBitsLeastSignificantFirst)
{
    // 0x05 = literal, reference, literal, then references (unused).
    const auto input = Cat({{0x05, 'a'}, Ref(4078, 3), {'b'}});
    EXPECT_EQ(DecodeToString(input, 5), "aaaab");
}

TEST(LzssDecoder, OverlappingReferenceRepeatsThePattern)
{
    // "ab" lands at ring 4078/4079; a 7-byte copy from 4078 reads bytes it writes itself.
    const auto input = Cat({{0x03, 'a', 'b'}, Ref(4078, 7)});
    EXPECT_EQ(DecodeToString(input, 9), "ababababa");
}

TEST(LzssDecoder, RingStartsZeroFilled)
{
    const auto input = Cat({{0x01, 'x'}, Ref(0, 4)});
    EXPECT_EQ(DecodeToString(input, 5), std::string("x\0\0\0\0", 5));
}

TEST(LzssDecoder, StopsExactlyAtTheOutputSize)
{
    // The reference asks for 18 bytes but only 4 fit; nothing past the end is touched.
    const auto input = Cat({{0x01, 'z'}, Ref(4078, 18)});
    std::vector<uint8_t> out(8, 0xEE);
    EXPECT_EQ(lzss::Decode(input.data(), input.size(), out.data(), 5), 5u);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 5), "zzzzz");
    EXPECT_EQ(out[5], 0xEE);
}

TEST(LzssDecoder, TruncatedInputLeavesZerosAndReportsWhatWasMade)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> input;
        size_t produced;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"ends before a literal", {0xFF, 'a', 'b'}, 2},
        {"ends inside a reference", {0x01, 'a', 0x00}, 1},
        {"ends before the next flag byte", {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, 8},
    };
    for (const Case& c : cases) {
        size_t produced = 0;
        const std::string out = DecodeToString(c.input, 12, &produced);
        EXPECT_EQ(produced, c.produced) << c.what;
        EXPECT_EQ(out.substr(produced), std::string(12 - produced, '\0')) << c.what;
    }
}

TEST(LzssDecoder, MaxDecodedSizeBoundsEveryStream)
{
    // Sixteen-reference streams of 18 bytes each reach the bound's order of magnitude.
    std::vector<uint8_t> input;
    for (int group = 0; group < 2; ++group) {
        input.push_back(0x00);
        for (int i = 0; i < 8; ++i) {
            const auto ref = Ref(0, 18);
            input.insert(input.end(), ref.begin(), ref.end());
        }
    }
    std::vector<uint8_t> out(1000);
    const size_t produced = lzss::Decode(input.data(), input.size(), out.data(), out.size());
    EXPECT_EQ(produced, 2u * 8 * 18);
    EXPECT_LE(produced, lzss::MaxDecodedSize(input.size()));
    EXPECT_LT(lzss::MaxDecodedSize(input.size()), 4 * produced);
}

}  // namespace
