#include "platform/Encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/common/TempFolder.h"
#include "tests/common/Utf8Literal.h"

using platform::SjisToUtf8;
using platform::Utf8ToSjis;

namespace {

struct EncodingCase {
    const char* sjis;       // literal compiled as Shift-JIS
    const char8_t* utf8;
    const char* expectedBytes;  // the Shift-JIS bytes, spelled out
};

// NEC row 13, the IBM rows, characters ending in 0x5C, and mixed text.
const EncodingCase kCases[] = {
    {"①", u8"①", "\x87\x40"},
    {"髙", u8"髙", "\xFB\xFC"},
    {"纊", u8"纊", "\xFA\x5C"},
    {"ソ", u8"ソ", "\x83\x5C"},
    {"表示", u8"表示", "\x95\x5C\x8E\xA6"},
    {"ERROR", u8"ERROR", "ERROR"},
    {"sys\\setting.ini", u8"sys\\setting.ini", "sys\\setting.ini"},
    {"星霜のコルヴァルディス（体験版）", u8"星霜のコルヴァルディス（体験版）", nullptr},
};

TEST(Encoding, RoundTripsBothWays)
{
    for (const EncodingCase& c : kCases) {
        SCOPED_TRACE(c.sjis);
        if (c.expectedBytes) {
            EXPECT_EQ(std::string(c.sjis), c.expectedBytes);
        }
        EXPECT_EQ(SjisToUtf8(c.sjis), U8(c.utf8));
        EXPECT_EQ(Utf8ToSjis(U8(c.utf8)), c.sjis);
    }
}

TEST(Encoding, KeepsEmbeddedNulBytes)
{
    std::string text("a\0\x82\xA0", 4);
    EXPECT_EQ(SjisToUtf8(text), std::string("a\0", 2) + U8(u8"あ"));
    EXPECT_EQ(Utf8ToSjis(SjisToUtf8(text)), text);
}

TEST(Encoding, ReplacesInvalidShiftJisWithoutLosingTheRest)
{
    const std::string fffd = U8(u8"\uFFFD");
    // Undefined single bytes, an unmapped pair (eaten whole, so its 0x5C is no backslash),
    // a lead byte before a byte that cannot trail, a lead byte at the very end.
    EXPECT_EQ(SjisToUtf8("\x80" "a"), fffd + "a");
    EXPECT_EQ(SjisToUtf8("a\xFD\xFF" "b"), "a" + fffd + fffd + "b");
    EXPECT_EQ(SjisToUtf8("\x85\x5C" "c"), fffd + "c");
    EXPECT_EQ(SjisToUtf8("\x82\x0A" "d"), fffd + "\nd");
    EXPECT_EQ(SjisToUtf8("e\x82"), "e" + fffd);
}

TEST(Encoding, ReplacesInvalidOrUnmappableUtf8WithQuestionMarks)
{
    // An emoji has no Shift-JIS form; stray continuation bytes, a truncated sequence and
    // an overlong encoding are invalid.
    EXPECT_EQ(Utf8ToSjis("a\xF0\x9F\x98\x80" "b"), "a?b");
    EXPECT_EQ(Utf8ToSjis("\x80\x80" "c"), "??c");
    EXPECT_EQ(Utf8ToSjis(U8(u8"あ") + "\xE3\x81"), "あ?");
    EXPECT_EQ(Utf8ToSjis("\xC0\xAF" "d"), "??d");
}

TEST(Encoding, LosslessFormKeepsEveryNativeName)
{
    struct Case {
        std::string native;
        const char* sjis;  // the engine form, or null when it is escaped
    };
    const Case cases[] = {
        {"Jos\xC3\xA9", nullptr},                  // "é": no Shift-JIS form
        {"/home/M\xC3\xBCller/" + U8(u8"ゲーム/"), nullptr},
        {U8(u8"a\u301Cb"), nullptr},                // a wave dash Shift-JIS would turn into "～"
        {U8(u8"\uE000\uE0BF"), nullptr},            // user-defined characters like the escapes
        {"a\xF0\x9F\x98\x80" "b", nullptr},        // an emoji
        {"\xFF\x80" "bad" "\xC3", nullptr},          // not UTF-8 at all
        {U8(u8"表\\ソ①.txt"), "\x95\x5C\\\x83\x5C\x87\x40.txt"},
        {"plain/ascii", "plain/ascii"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.native);
        const std::string engine = platform::Utf8ToSjisLossless(c.native);
        EXPECT_EQ(platform::SjisToUtf8Lossless(engine), c.native);
        if (c.sjis) EXPECT_EQ(engine, c.sjis);
        EXPECT_EQ(std::count(engine.begin(), engine.end(), '?'), std::count(c.native.begin(), c.native.end(), '?'));
    }
}

TEST(Encoding, ConvertsFromManyThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 2000; ++i) {
                if (Utf8ToSjis(SjisToUtf8("表①髙")) != "表①髙")
                    ++failures[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(Encoding, CharacterLengthByLeadOrByWholePair)
{
    const struct {
        const char* what;
        std::string_view text;
        size_t byLead, byPair;
    } cases[] = {
        {"ASCII", "a", 1, 1},
        {"whole pair", "\x95\x5C", 2, 2},  // 表, trail byte is a backslash
        {"lead, then no trail", "\x81\x0D", 2, 1},
        {"lead at the end", "\x81", 1, 1},
        {"half-width kana", "\xB1", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::SjisCharLengthByLead(c.text, 0), c.byLead) << c.what;
        EXPECT_EQ(platform::SjisCharLengthByPair(c.text, 0), c.byPair) << c.what;
    }
}

}  // namespace
