/*
 * Tests CArchive against archive images built byte by byte and mounted on a MemoryFileSystem that
 * the headless host uses for its files. Each test opens an image through the fixture, then checks
 * Find, GetSize and Read, and watches the host's recorded message boxes and the error log to see
 * how each failure is reported. The key has to be set before Open, because Open restores the
 * scrambled directory with it. Read goes back to the mounted file on every call, so remounting or
 * removing the file between calls changes what the next read returns.
 */
#include "game/resources/CArchive.h"

#include <gtest/gtest.h>

#include "game/base/CLog.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryFileSystem.h"
#include "tests/resources/ArchiveFixture.h"

namespace {

const std::string kKey = "KORVALDIS";

class CArchiveTest : public ::testing::Test {
protected:
    // Sends the host's file access to the in-memory files, so Open sees whatever Mount placed at
    // kPath.
    CArchiveTest() { host.UseFiles(files); }

    // Mounts `bytes` as the archive and opens it with the product key.
    int OpenArchive(const std::vector<uint8_t>& bytes, const std::string& key = kKey)
    {
        // Mount replaces any earlier image at kPath, which lets one test open several images in a
        // loop.
        files.Mount(kPath, bytes);
        archive.SetKey(key.c_str());
        return archive.Open(kPath);
    }
    // The two markers let a test tell a name missing from the directory apart from a read that
    // failed. The buffer is sized from GetSize.
    std::string ReadEntry(const char* name)
    {
        uint32_t size = 0;
        if (!archive.GetSize(name, &size)) return "<absent>";
        std::string out(size, '\0');
        if (!archive.Read(name, reinterpret_cast<uint8_t*>(out.data()))) return "<failed>";
        return out;
    }

    static constexpr char kPath[] = "C:\\game\\test.arc";
    platform::MemoryFileSystem files;
    platform::HeadlessHost host;
    CArchive archive;
};

TEST_F(CArchiveTest, FindsSizesAndReadsStoredEntries)
{
    // The directory is the 8-byte header plus 44 bytes per entry, so the first entry's data starts
    // at 96. "title_BG.bmp" comes after the 3 bytes of "a,1", at 99, and its position is its index
    // in the directory.
    ASSERT_EQ(OpenArchive(BuildStoredArchive({{"num.csv", "a,1"}, {"title_BG.bmp", "BMpicture"}}, kKey)), 1);
    EXPECT_TRUE(archive.IsOpened());
    EXPECT_EQ(archive.EntryCount(), 2u);
    EXPECT_EQ(ReadEntry("num.csv"), "a,1");
    EXPECT_EQ(ReadEntry("title_BG.bmp"), "BMpicture");
    const CArchiveEntry* entry = archive.Find("title_BG.bmp");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "title_BG.bmp");
    EXPECT_EQ(entry->position, 1u);
    EXPECT_EQ(entry->offset, 8u + 2 * 44 + 3);

    // Starting from 123 shows that a miss sets the size to zero rather than leaving it as it was.
    uint32_t size = 123;
    EXPECT_EQ(archive.GetSize("nothing.bmp", &size), 0);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(archive.Find("nothing.bmp"), nullptr);
    uint8_t untouched = 0;
    EXPECT_EQ(archive.Read("nothing.bmp", &untouched), 0);
    // A missing entry is not a missing file, so no box is shown.
    EXPECT_TRUE(host.boxes().shown().empty());
}

TEST_F(CArchiveTest, NameFillingAll32BytesIsFoundWithoutNul)
{
    // 28 letters plus ".bmp" is exactly 32 bytes. The lookup has to stop at the field's end, and a
    // 33-byte name must not match.
    const std::string name = std::string(28, 'a') + ".bmp";
    ASSERT_EQ(OpenArchive(BuildStoredArchive({{name, "full"}}, kKey)), 1);
    EXPECT_EQ(ReadEntry(name.c_str()), "full");
    EXPECT_EQ(archive.Find((name + "x").c_str()), nullptr);
}

TEST_F(CArchiveTest, DirectoryByteTenIsRestoredWithKeyIndexOne)
{
    const auto bytes = BuildStoredArchive({{"0123456789X.txt", "x"}}, kKey);
    // Directory byte 10 is the 'X' of the name. The builder scrambles it by subtracting kKey[10 %
    // 9], which is kKey[1], and Open must restore it with that same index.
    ASSERT_EQ(bytes[8 + 10], static_cast<uint8_t>('X' - kKey[1]));
    ASSERT_EQ(OpenArchive(bytes), 1);
    // A lowercase lookup still finds the entry, and the name comes back as it was stored.
    ASSERT_NE(archive.Find("0123456789x.txt"), nullptr);
    EXPECT_EQ(archive.Find("0123456789x.txt")->name, "0123456789X.txt");
}

TEST_F(CArchiveTest, EmptyKeyMeansAPlainDirectory)
{
    // With an empty key the builder leaves the directory unscrambled, and Open reads it as it is.
    ASSERT_EQ(OpenArchive(BuildStoredArchive({{"a.txt", "plain"}}, ""), ""), 1);
    EXPECT_EQ(ReadEntry("a.txt"), "plain");
}

TEST_F(CArchiveTest, LookupsFoldOnlyAsciiCapitalsBytewise)
{
    // ア (83 41) and イ (83 43) have trail bytes in 'A'..'Z'; they fold like letters.
    ASSERT_EQ(OpenArchive(BuildStoredArchive({{"TITLE_BG.BMP", "t"}, {"アイ.BMP", "sjis"}}, kKey)), 1);
    const struct {
        const char* asked;
        const char* expected;
    } cases[] = {
        {"TITLE_BG.BMP", "t"},
        {"title_bg.bmp", "t"},
        {"Title_BG.bmp", "t"},
        {"アイ.BMP", "sjis"},
        {"\x83\x61\x83\x63.bmp", "sjis"},  // the trail bytes already folded
        {"ｱｲ.BMP", "<absent>"},             // no other folding
        {" title_bg.bmp", "<absent>"},      // nor trimming
    };
    // Each name is folded byte by byte. Every byte from 'A' to 'Z' is lowered, even a Shift-JIS
    // trail byte, which is why the pre-folded bytes find the same entry.
    for (const auto& c : cases) EXPECT_EQ(ReadEntry(c.asked), c.expected) << c.asked;
}

TEST_F(CArchiveTest, LaterDuplicateWinsWithItsPosition)
{
    // "A.TXT" folds to "a.txt", so the third entry replaces the first. It keeps its own position
    // 2, and the directory holds two names.
    ASSERT_EQ(OpenArchive(BuildStoredArchive({{"a.txt", "first"}, {"b.txt", "b"}, {"A.TXT", "second"}}, kKey)), 1);
    EXPECT_EQ(ReadEntry("a.txt"), "second");
    EXPECT_EQ(archive.Find("a.txt")->position, 2u);
    EXPECT_EQ(archive.Directory().size(), 2u);
}

TEST_F(CArchiveTest, EmptyArchiveOpensAndFindsNothing)
{
    // A header with a count of zero and no directory bytes still opens.
    ASSERT_EQ(OpenArchive(BuildArchiveHead({}, 0, kKey)), 1);
    EXPECT_EQ(archive.EntryCount(), 0u);
    EXPECT_EQ(archive.Find("num.csv"), nullptr);
}

TEST_F(CArchiveTest, MissingFileShowsTheBoxWithoutCaption)
{
    const std::string path = "\\game\\missing.arc";
    // Nothing is mounted, so Open fails and shows exactly one box. Its text is the path with
    // slashes followed by the not-found message, with an empty caption and MB_OK.
    EXPECT_EQ(archive.Open(path.c_str()), 0);
    EXPECT_FALSE(archive.IsOpened());
    ASSERT_EQ(host.boxes().shown().size(), 1u);
    // The path as the system writes it, never in the engine's own form.
    EXPECT_EQ(host.boxes().shown()[0].text, "/game/missing.arcファイルが見当たりません\n");
    EXPECT_EQ(host.boxes().shown()[0].caption, "");
    EXPECT_EQ(host.boxes().shown()[0].type, MB_OK);
}

// The log names a damaged archive as the system writes its path, never in engine form.
TEST_F(CArchiveTest, LogLinesShowThePathAsTheSystemWritesIt)
{
    // Three bytes are shorter than the 8-byte header.
    EXPECT_EQ(OpenArchive({1, 2, 3}), 0);
    EXPECT_EQ(g_errorLog.GetLastMessage(), "C:/game/test.arc: no archive header");
    // A count of 0x7FFFFFFF would need 44 times that many directory bytes, and the file has none.
    EXPECT_EQ(OpenArchive({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}), 0);
    EXPECT_EQ(g_errorLog.GetLastMessage(), "C:/game/test.arc: directory of 2147483647 entries does not fit");
}

TEST_F(CArchiveTest, ReadReopensTheFileEachTime)
{
    ASSERT_EQ(OpenArchive(BuildStoredArchive({{"a.txt", "one"}}, kKey)), 1);
    // Same layout, new bytes: the read sees the file as it is now.
    files.Mount(kPath, BuildStoredArchive({{"a.txt", "two"}}, kKey));
    EXPECT_EQ(ReadEntry("a.txt"), "two");

    // With the file gone the read fails and shows the same missing-file box that Open shows.
    files.RemoveFile(kPath);
    EXPECT_EQ(ReadEntry("a.txt"), "<failed>");
    ASSERT_EQ(host.boxes().shown().size(), 1u);
    EXPECT_EQ(host.boxes().shown()[0].text, platform::ShownPath(kPath) + "ファイルが見当たりません\n");
}

TEST_F(CArchiveTest, DamagedDirectoriesFailOrGiveAbsentEntries)
{
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
        uint32_t compressed;
        size_t dataSize;  // bytes appended after the directory
        bool opens;
    };
    const uint32_t data = 8 + 44;  // where the one entry's data starts
    const Case cases[] = {
        {"entry outside the file", {{"a.txt", 4, 4, data + 1}}, 0, 4, true},
        {"offset plus size wraps", {{"a.txt", 4, 4, 0xFFFFFFFE}}, 0, 4, true},
        {"stored size differs from unpacked", {{"a.txt", 100, 4, data}}, 0, 4, true},
        {"compressed size impossible", {{"a.txt", 0x7FFFFFFF, 4, data}}, 1, 4, true},
        {"nothing stored", {{"a.txt", 0, 0, data}}, 0, 4, true},
    };
    for (const Case& c : cases) {
        auto bytes = BuildArchiveHead(c.entries, c.compressed, kKey);
        // The filler puts 4 data bytes after the directory. With data at 52, the file ends at 56.
        bytes.resize(bytes.size() + c.dataSize, 'x');
        // Each damaged image still opens, but its bad entry can never be found.
        EXPECT_EQ(OpenArchive(bytes), c.opens ? 1 : 0) << c.what;
        EXPECT_EQ(archive.Find("a.txt"), nullptr) << c.what;
        EXPECT_EQ(archive.Find(std::string(32, 'a').c_str()), nullptr) << c.what;
    }
}

TEST_F(CArchiveTest, CountsTheFileCannotHoldFailToOpen)
{
    // 0x05D1745E × 44 is 2^32 + 40, so it wraps to 40 in 32 bits, which is less than the 52 bytes
    // given. Each count has to be rejected anyway.
    const uint32_t counts[] = {2, 1000, 0x05D1745E /* 44 * n wraps in 32 bits */, 0xFFFFFFFF};
    for (uint32_t count : counts) {
        std::vector<uint8_t> bytes;
        PutLe32(bytes, count);
        PutLe32(bytes, 0);
        bytes.resize(8 + 44, 0);
        EXPECT_EQ(OpenArchive(bytes), 0) << count;
        EXPECT_FALSE(archive.IsOpened());
    }
    EXPECT_EQ(OpenArchive({1, 0, 0}), 0);  // not even a header
    // None of these failures shows a box; only a missing file does.
    EXPECT_TRUE(host.boxes().shown().empty());
}

TEST_F(CArchiveTest, ShortReadFailsAndZeroesTheBuffer)
{
    auto bytes = BuildStoredArchive({{"a.txt", "abcdef"}}, kKey);
    ASSERT_EQ(OpenArchive(bytes), 1);
    // The directory still claims 6 bytes at 52, but the remounted file keeps only 3 of them.
    bytes.resize(8 + 44 + 3);
    files.Mount(kPath, bytes);
    std::string buffer(6, '?');
    EXPECT_EQ(archive.Read("a.txt", reinterpret_cast<uint8_t*>(buffer.data())), 0);
    // The whole buffer is zeroed, not just the part that could not be read.
    EXPECT_EQ(buffer, std::string(6, '\0'));
}

TEST_F(CArchiveTest, CompressedEntriesDecodeToUnpackedSize)
{
    // "ab" then a 7-byte overlapping copy: "ababababa"; the second entry stops early.
    const std::vector<uint8_t> full = {0x03, 'a', 'b', 0xEE, 0xF4};
    // The flag byte 0x03 marks two literals. The reference 0xEE,0xF4 gives ring position 0xEE |
    // 0xF00 = 4078 and length 4 + 3 = 7, so 2 + 7 = 9 bytes. The second entry has only its two
    // literals.
    const std::vector<uint8_t> cut = {0x03, 'a', 'b'};
    const uint32_t data = 8 + 2 * 44;
    // A compressed flag of 1 in the header makes Read decode each entry up to its unpacked size.
    // The second entry's data follows the first entry's 5 bytes.
    auto bytes = BuildArchiveHead({{"full.txt", 9, 5, data}, {"cut.txt", 6, 3, data + 5}}, 1, kKey);
    bytes.insert(bytes.end(), full.begin(), full.end());
    bytes.insert(bytes.end(), cut.begin(), cut.end());
    ASSERT_EQ(OpenArchive(bytes), 1);
    EXPECT_TRUE(archive.IsCompressed());
    EXPECT_EQ(ReadEntry("full.txt"), "ababababa");
    // Every stored byte was read; the stream just ends: the rest is zeros.
    EXPECT_EQ(ReadEntry("cut.txt"), std::string("ab\0\0\0\0", 6));
}

}  // namespace
