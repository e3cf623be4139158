// The fast compressor against the plain rule in ReferencePairCompressor: the same bytes for
// every input, and every output expands back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>

#include "install/data/MoveToFront.h"
#include "install/data/compManager.h"
#include "tests/install/ReferencePairCompressor.h"

namespace {

// Inputs of the shapes that steer the encoder differently: few or many distinct values
// (blocks cut at 200 values, pair tables filling up), runs, repeated text, gradients with
// grain, and lengths around the block size.
std::vector<uint8_t> RandomInput(std::mt19937& random)
{
    static const size_t kLengths[] = {1, 2, 3, 17, 4999, 5000, 5001, 9999, 12345, 20000};
    const size_t length = kLengths[random() % std::size(kLengths)];
    std::vector<uint8_t> bytes;
    bytes.reserve(length);
    const int shape = static_cast<int>(random() % 5);
    const int values = std::array {2, 4, 16, 50, 130, 199, 201, 256}[random() % 8];
    const std::string text = "<SndPlay voice01,0>\r\n\x82\xa0\x82\xa2<UpDate 1,500>\r\n";
    while (bytes.size() < length) {
        switch (shape) {
        case 0:  // uniform over an alphabet
            bytes.push_back(static_cast<uint8_t>(random() % values));
            break;
        case 1:  // runs
            bytes.insert(bytes.end(), 1 + random() % 40, static_cast<uint8_t>(random() % values));
            break;
        case 2:  // text with the odd changed byte
            for (char c : text)
                bytes.push_back(random() % 50 ? static_cast<uint8_t>(c) : static_cast<uint8_t>(random()));
            break;
        case 3: {  // a picture row: gradient and grain
            const size_t x = bytes.size() % 2400;
            bytes.push_back(static_cast<uint8_t>(x / 12 + random() % 5));
            break;
        }
        default:  // a few values at once, then wide ones: blocks cut at 200 distinct values
            bytes.push_back(static_cast<uint8_t>(bytes.size() % 3000 < 1500 ? random() % 8 : random()));
            break;
        }
    }
    bytes.resize(length);
    return bytes;
}

TEST(CompressorEquivalence, SameBytesAsThePlainRuleAndExpandsBack)
{
    std::mt19937 random(20261216);
    for (int round = 0; round < 60; ++round) {
        const auto input = RandomInput(random);
        const auto packed = compManager::Compress(input.data(), input.size());
        ASSERT_EQ(packed, ReferenceCompress(input.data(), input.size())) << "round " << round;
        std::vector<uint8_t> out;
        ASSERT_EQ(compManager::Expand(packed.data(), packed.size(), out, input.size()), compManager::kOk);
        ASSERT_EQ(out, input) << "round " << round;
    }
}

std::vector<uint8_t> PlainMoveToFront(std::vector<uint8_t> bytes)
{
    std::vector<uint8_t> list(256);
    std::iota(list.begin(), list.end(), uint8_t{0});
    for (uint8_t& b : bytes) {
        const auto at = std::find(list.begin(), list.end(), b);
        const auto position = static_cast<uint8_t>(at - list.begin());
        list.erase(at);
        list.insert(list.begin(), b);
        b = position;
    }
    return bytes;
}

// Every position from 0 to 255 occurs, so each form's near and far moves are crossed.
TEST(CompressorEquivalence, EveryMoveToFrontFormCodesAlike)
{
    std::mt19937 random(5);
    std::vector<uint8_t> input(60000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<uint8_t>(i % 7000 < 3500 ? random() % 24 : random());
    const auto expected = PlainMoveToFront(input);
    for (const MoveToFrontCoder* coder : SupportedMoveToFrontCoders()) {
        auto bytes = input;
        coder->encode(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, expected) << coder->name;
        coder->decode(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, input) << coder->name;
    }
}

}  // namespace
