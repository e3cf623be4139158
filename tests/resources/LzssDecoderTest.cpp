#include "game/resources/LzssDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/TextbookLzssDecoder.h"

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

namespace {

// The decoder against the textbook ring decoder: the same bytes and count, zeros after.
void ExpectSameAsTextbook(const std::vector<uint8_t>& stream, size_t outputSize, const std::string& what)
{
    std::vector<uint8_t> expected(outputSize, 0), out(outputSize + 16, 0xEE);
    const size_t made = TextbookLzssDecode(stream.data(), stream.size(), expected.data(), outputSize);
    ASSERT_EQ(lzss::Decode(stream.data(), stream.size(), out.data(), outputSize), made) << what;
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin())) << what;
    ASSERT_EQ(std::vector<uint8_t>(out.begin() + outputSize, out.end()), std::vector<uint8_t>(16, 0xEE)) << what;
}

std::vector<uint8_t> RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> out(size);
    for (auto& b : out) b = static_cast<uint8_t>(random());
    return out;
}

// After more than a ring of literals, references at every distance from 1 (a run) to 4096
// (the byte about to be replaced), near ones of every length among them, then the ring's
// zeros reached again from the start of a fresh stream.
std::vector<uint8_t> DistancesStream()
{
    std::vector<uint8_t> stream;
    size_t made = 0;
    auto group = [&](uint8_t flags, const std::vector<std::vector<uint8_t>>& items, const std::vector<size_t>& lengths) {
        stream.push_back(flags);
        for (const auto& item : items) stream.insert(stream.end(), item.begin(), item.end());
        for (size_t length : lengths) made += length;
    };
    std::mt19937 random(4);
    while (made < 4200) {
        std::vector<std::vector<uint8_t>> literals;
        for (int i = 0; i < 8; ++i) literals.push_back({static_cast<uint8_t>(random())});
        group(0xFF, literals, std::vector<size_t>(8, 1));
    }
    for (size_t distance : {1, 2, 3, 5, 7, 8, 9, 13, 16, 17, 18, 19, 31, 32, 33, 100, 4095, 4096}) {
        for (unsigned length = 3; length <= 18; length += 5) {
            const size_t position = (lzss::kRingStart + made - distance) & (lzss::kRingSize - 1);
            group(0x02, {{'x'}, Ref(position, length)}, {1, length});
        }
    }
    return stream;
}

// A picture-like stream, long enough to leave the first ring far behind: literals and
// references in random order, most references near (closer than 18 bytes), others just
// inside or past the last 32 bytes made, or anywhere in the ring.
std::vector<uint8_t> NearStream(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> stream;
    size_t made = 0;
    while (made < 20000) {
        const uint8_t flags = static_cast<uint8_t>(random());
        stream.push_back(flags);
        for (int bit = 0; bit < 8; ++bit) {
            if (flags >> bit & 1) {
                stream.push_back(static_cast<uint8_t>(random()));
                ++made;
                continue;
            }
            const unsigned kind = random() % 8;
            const size_t distance = kind < 5 ? 1 + random() % 17 : kind < 7 ? 18 + random() % 30 : 1 + random() % 4096;
            const unsigned length = 3 + random() % 16;
            const auto ref = Ref(unsigned((lzss::kRingStart + made - distance) & (lzss::kRingSize - 1)), length);
            stream.insert(stream.end(), ref.begin(), ref.end());
            made += length;
        }
    }
    return stream;
}

// References at the edges the decoder's paths turn on: runs (distance 1 and 2, whose bytes
// chain back through the whole group), distances around 64 and 128 and the ring's ends, in
// groups that make anything from 8 to 144 bytes, some all literals, some all references.
std::vector<uint8_t> EdgeStream(unsigned seed)
{
    static const size_t kDistances[] = {1, 2, 3, 4, 17, 18, 31, 32, 33, 47, 63, 64, 65, 66, 100, 127, 128, 129, 4095, 4096};
    std::mt19937 random(seed);
    std::vector<uint8_t> stream;
    size_t made = 0;
    while (made < 30000) {
        const unsigned shape = random() % 8;
        const uint8_t flags = shape == 0 ? 0xFF : shape == 1 ? 0x00 : static_cast<uint8_t>(random());
        stream.push_back(flags);
        const unsigned longest = shape == 2 ? 18 : 3 + random() % 16;
        for (int bit = 0; bit < 8; ++bit) {
            if (flags >> bit & 1) {
                stream.push_back(static_cast<uint8_t>(random()));
                ++made;
                continue;
            }
            const size_t distance = kDistances[random() % std::size(kDistances)];
            const unsigned length = 3 + random() % (longest - 2);
            const auto ref = Ref(unsigned((lzss::kRingStart + made - distance) & (lzss::kRingSize - 1)), length);
            stream.insert(stream.end(), ref.begin(), ref.end());
            made += length;
        }
    }
    return stream;
}

// Each stream at several output sizes and cut short; `paths` names the decoder paths in use.
void ExpectSameAsTextbookOnAll(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& streams,
                               const std::string& paths)
{
    for (const auto& [name, stream] : streams) {
        const std::string what = name + paths;
        std::vector<size_t> sizes = {0, 1, 5, 17, 300, 4096, 5000, 50000};
        std::vector<uint8_t> sink(lzss::MaxDecodedSize(stream.size()));
        const size_t whole = TextbookLzssDecode(stream.data(), stream.size(), sink.data(), sink.size());
        // Exactly all, one short of all, and more than there is (the stream ends early).
        for (size_t size : {whole, whole ? whole - 1 : 0, whole + 40}) sizes.push_back(size);
        for (size_t size : sizes) ExpectSameAsTextbook(stream, size, what + " into " + std::to_string(size));
        // Cut anywhere near the ends of its groups.
        for (size_t cut = 0; stream.size() < 50000 && cut < std::min<size_t>(stream.size(), 40); ++cut) {
            const std::vector<uint8_t> shorter(stream.begin(), stream.end() - cut);
            ExpectSameAsTextbook(shorter, whole + 40, what + " cut by " + std::to_string(cut));
        }
    }
}

TEST(LzssDecoder, GivesTheTextbookDecodersBytes)
{
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> streams = {
        {"literals and a reference", Cat({{0x05, 'a'}, Ref(4078, 3), {'b'}})},
        {"overlapping reference", Cat({{0x03, 'a', 'b'}, Ref(4078, 7)})},
        {"zero ring", Cat({{0x01, 'x'}, Ref(0, 4)})},
        {"long reference", Cat({{0x01, 'z'}, Ref(4078, 18)})},
        {"references only", Cat({{0x00}, Ref(0, 18), Ref(4000, 18), Ref(4090, 18), Ref(17, 3)})},
        {"every distance", DistancesStream()},
        {"random short", RandomBytes(100, 1)},
        {"random", RandomBytes(30000, 2)},
        {"random long", RandomBytes(200000, 3)},
        {"near references", NearStream(5)},
        {"near references again", NearStream(6)},
        {"edges", EdgeStream(7)},
        {"edges again", EdgeStream(8)},
    };
    // Also through the paths of processors with narrower vectors, where this one has wider.
    struct WidestVectorsAfterwards {
        ~WidestVectorsAfterwards() { lzss::LimitVectors(lzss::Vectors::k512Bit); }
    } restore;
    const std::pair<lzss::Vectors, const char*> limits[] = {
        {lzss::Vectors::k512Bit, ""}, {lzss::Vectors::k256Bit, " (256-bit paths)"}, {lzss::Vectors::kNone, " (scalar paths)"}};
    for (const auto& [widest, paths] : limits) {
        lzss::LimitVectors(widest);
        ExpectSameAsTextbookOnAll(streams, paths);
    }
}
}  // namespace
