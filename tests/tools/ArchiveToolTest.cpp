// mirth-arc against the game's reader: what the tool writes, the game reads back.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "game/resources/CArchive.h"
#include "game/resources/LzssDecoder.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/Utf8Literal.h"
#include "tests/resources/ArchiveFixture.h"
#include "tools/mirth-arc/ArcCommands.h"
#include "tools/mirth-arc/ArchiveWriter.h"
#include "tools/mirth-arc/LzssEncoder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Builds script-like text of exactly size bytes. Each copy of one line is prefixed with a counter
// digit from 0 to 6, so neighbouring lines differ slightly. The loop may overshoot, and the resize
// trims the text back.
std::vector<uint8_t> SampleText(size_t size)
{
    const std::string line = "\x81\x75おはよう、今日はいい天気ですね。\x81\x76<SndPlay voice01,1>\r\n";
    std::string text;
    for (int i = 0; text.size() < size; ++i) text += std::to_string(i % 7) + line;
    text.resize(size);
    return Bytes(text);
}

// A 24-bit picture: gradient bands and flat colour-key areas, as pictures of the game have.
std::vector<uint8_t> SamplePicture(int width, int height)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Builds a checkerboard of 32 x 32 squares. Where x/32 + y/32 is even, a pixel is the
            // flat bytes 0, 255, 0. Elsewhere it is the gradient y, x/16, y/4, cut to 8 bits. For
            // example, pixel (40, 0) gives 1 + 0, which is odd, so its bytes are 0, 2, 0.
            const bool flat = (x / 32 + y / 32) % 2 == 0;
            out.push_back(flat ? 0 : static_cast<uint8_t>(y));
            out.push_back(flat ? 255 : static_cast<uint8_t>(x / 16));
            out.push_back(flat ? 0 : static_cast<uint8_t>(y / 4));
        }
    return out;
}

std::vector<uint8_t> Noise(size_t size, unsigned seed)
{
    // A fixed seed makes the bytes the same on every run, so a failure reproduces. Each draw keeps
    // only its low 8 bits.
    std::mt19937 random(seed);
    std::vector<uint8_t> out(size);
    for (auto& b : out) b = static_cast<uint8_t>(random());
    return out;
}

std::vector<uint8_t> Decoded(const std::vector<uint8_t>& stream, size_t size)
{
    std::vector<uint8_t> out(size);
    // The decoder must report exactly size bytes written. On a short result the buffer is still
    // returned, so the content check also reports.
    EXPECT_EQ(lzss::Decode(stream.data(), stream.size(), out.data(), size), size);
    return out;
}

TEST(LzssEncoder, RoundTripsThroughTheDecoder)
{
    const struct {
        const char* what;
        std::vector<uint8_t> data;
    } cases[] = {
        {"one byte", {'x'}},
        {"leading zeros match the empty ring", std::vector<uint8_t>(5000, 0)},
        {"a run of one byte", std::vector<uint8_t>(10000, 'a')},
        {"text past the ring size", SampleText(20000)},
        {"picture", SamplePicture(200, 120)},
        {"noise", Noise(9000, 1)},
        {"repeats 4095 bytes apart", [] {
             // 4095 random bytes followed by an identical copy: every byte in the second half
             // equals the one 4095 bytes back. The next case does the same at 4096.
             auto d = Noise(4095, 2);
             auto again = d;
             d.insert(d.end(), again.begin(), again.end());
             return d;
         }()},
        {"repeats 4096 bytes apart", [] {
             auto d = Noise(4096, 3);
             auto again = d;
             d.insert(d.end(), again.begin(), again.end());
             return d;
         }()},
    };
    for (const auto& c : cases) {
        const auto stream = lzss::Encode(c.data.data(), c.data.size());
        EXPECT_EQ(Decoded(stream, c.data.size()), c.data) << c.what;
        // Encoding may grow the data by at most an eighth plus one byte. For example, 9000 bytes
        // of noise must encode to no more than 9000 + 1125 + 1 = 10126.
        EXPECT_LE(stream.size(), c.data.size() + c.data.size() / 8 + 1) << c.what;
    }
    // Empty input, null pointer included, gives an empty stream.
    EXPECT_TRUE(lzss::Encode(nullptr, 0).empty());
}

TEST(LzssEncoder, TextAndPicturesShrink)
{
    const auto text = SampleText(64 * 1024);
    const auto picture = SamplePicture(256, 256);
    EXPECT_LT(lzss::Encode(text.data(), text.size()).size(), text.size() / 4);
    EXPECT_LT(lzss::Encode(picture.data(), picture.size()).size(), picture.size() / 3);
    const auto repeated = std::vector<uint8_t>(18 * 1000, 7);
    // 18 000 equal bytes at 18 per 2-byte item make 1000 items, or 2000 bytes. That leaves room
    // under 2400 for the rest of the stream.
    EXPECT_LT(lzss::Encode(repeated.data(), repeated.size()).size(), 2400u);  // 18 bytes per 2-byte item
}

class ArchiveToolTest : public ::testing::Test {
protected:
    // GetSize runs first so the buffer is exactly the entry's size. A missing entry and a failed
    // read return marker strings, so one comparison reports both.
    std::string ReadBack(CArchive& archive, const std::string& name)
    {
        uint32_t size = 0;
        if (!archive.GetSize(name.c_str(), &size)) return "<absent>";
        std::string out(size, '\0');
        if (!archive.Read(name.c_str(), reinterpret_cast<uint8_t*>(out.data()))) return "<failed>";
        return out;
    }

    // The host collects message boxes. Tests check that none were shown, so any error the reader
    // raises through a box fails them.
    platform::HeadlessHost host;
    TempFolder folder;
};

TEST_F(ArchiveToolTest, WrittenArchivesReadBackStoredAndCompressedWithShiftJisNames)
{
    // As Shift-JIS these names carry trail bytes in the ASCII range, including 0x5C, the backslash
    // byte. Name handling must therefore read them by character.
    const std::vector<ArchiveFile> files = {
        {"パラメータ.BMP", SamplePicture(64, 48)},
        {"アイ.txt", SampleText(9000)},  // trail bytes 0x41 and 0x43
        {"ソ表.csv", Bytes("a,1\r\n")},   // trail bytes 0x5C
        {"noise.ogg", Noise(5000, 4)},
        {"main.txt", Bytes("x")},
    };
    // Every file must read back under each of the two keys, both stored and compressed.
    for (const std::string key : {"KORVALDIS", ""}) {
        for (const bool compress : {false, true}) {
            std::vector<uint8_t> image;
            // BuildArchive returns an empty string on success and an error message otherwise.
            ASSERT_EQ(BuildArchive(files, key, compress, image), "");
            folder.Write("t.arc", image);
            CArchive archive;
            archive.SetKey(key.c_str());
            ASSERT_EQ(archive.Open(folder.Engine("t.arc").c_str()), 1);
            EXPECT_EQ(archive.IsCompressed(), compress);
            for (size_t i = 0; i < files.size(); ++i) {
                const std::string expected(files[i].content.begin(), files[i].content.end());
                EXPECT_EQ(ReadBack(archive, files[i].name), expected) << files[i].name << " key=" << key << " compress=" << compress;
                // Entries keep their input order: the i-th file is found at position i once its
                // name is normalised as the reader does.
                EXPECT_EQ(archive.Find(CArchive::NormalizeName(files[i].name).c_str())->position, i);
            }
        }
    }
    EXPECT_TRUE(host.boxes().shown().empty());
}

TEST_F(ArchiveToolTest, EmptyInputs)
{
    std::vector<uint8_t> image;
    ASSERT_EQ(BuildArchive({}, "KORVALDIS", true, image), "");
    // With no files the image is just the 8-byte head, with none of the 44-byte entries that
    // follow it in the later raw archives.
    EXPECT_EQ(image.size(), 8u);
    // A compressed empty file is accepted. The stored empty file in the refusal cases below is
    // not.
    ASSERT_EQ(BuildArchive({{"empty.txt", {}}}, "KORVALDIS", true, image), "");
    folder.Write("e.arc", image);
    CArchive archive;
    archive.SetKey("KORVALDIS");
    ASSERT_EQ(archive.Open(folder.Engine("e.arc").c_str()), 1);
    EXPECT_EQ(ReadBack(archive, "empty.txt"), "");  // present, with nothing in it
}

TEST_F(ArchiveToolTest, WriterRefusesWhatTheGameCouldNotFind)
{
    std::vector<uint8_t> image;
    const struct {
        const char* what;
        std::vector<ArchiveFile> files;
        bool compress;
    } cases[] = {
        {"name of 33 bytes", {{std::string(33, 'a'), Bytes("x")}}, false},
        {"empty name", {{"", Bytes("x")}}, false},
        {"names equal but for case", {{"Title.bmp", Bytes("x")}, {"TITLE.BMP", Bytes("y")}}, true},
        {"stored empty file", {{"empty.txt", {}}}, false},
    };
    // Each case must produce an error message. The 33-byte name passes the limit by one, and the
    // case-only pair clashes because the reader normalises names.
    for (const auto& c : cases) EXPECT_NE(BuildArchive(c.files, "K", c.compress, image), "") << c.what;
    // A name of exactly 32 bytes is accepted.
    EXPECT_EQ(BuildArchive({{std::string(32, 'a'), Bytes("x")}}, "K", false, image), "");
}

TEST_F(ArchiveToolTest, PackListExtractCommands)
{
    std::filesystem::create_directory(folder.Native("in"));
    folder.WriteText(U8(u8"in/パラメータ.BMP"), "picture");
    folder.WriteText("in/num.csv", "header\r\nv,0,0,10\r\n");
    const std::string arc = folder.Native("Script.arc").string();
    std::ostringstream err;
    // Packing returns 0 on success. Any message goes to err, which is shown if the check fails.
    ASSERT_EQ(PackArchive(arc, {folder.Native(U8(u8"in/パラメータ.BMP")).string(), folder.Native("in/num.csv").string()},
                          "KORVALDIS", true, err),
              0)
        << err.str();

    std::ostringstream listing;
    ASSERT_EQ(ListArchive(arc, "KORVALDIS", listing, err), 0);
    // Columns are index, name, size and stored length: the 7 bytes of "picture" take 8 stored.
    EXPECT_EQ(listing.str().substr(0, listing.str().find('\n')), "0\t" + U8(u8"パラメータ.BMP") + "\t7\t" + "8");
    // Only the 18-byte size of num.csv is pinned. Its stored length varies with the encoder.
    EXPECT_NE(listing.str().find("1\tnum.csv\t18\t"), std::string::npos) << listing.str();

    // An empty name list extracts every entry and creates the out folder.
    ASSERT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("out").string(), {}, err), 0) << err.str();
    EXPECT_EQ(folder.ReadText(U8(u8"out/パラメータ.BMP")), "picture");
    EXPECT_EQ(folder.ReadText("out/num.csv"), "header\r\nv,0,0,10\r\n");
    // The name filter ignores case: "NUM.CSV" picks num.csv alone.
    ASSERT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("one").string(), {"NUM.CSV"}, err), 0);
    EXPECT_EQ(folder.ReadText("one/num.csv"), "header\r\nv,0,0,10\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Native(U8(u8"one/パラメータ.BMP"))));

    std::ostringstream errors;
    EXPECT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("one").string(), {"absent.txt"}, errors), 1);
    EXPECT_EQ(ListArchive(folder.Native("none.arc").string(), "KORVALDIS", listing, errors), 1);
    EXPECT_EQ(PackArchive(arc, {folder.Native("in/none.txt").string()}, "KORVALDIS", false, errors), 1);
    const std::string reported = errors.str();
    // Each of the three failures above returns 1 and writes exactly one line to the error stream.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 3) << reported;
    EXPECT_TRUE(host.boxes().shown().empty());
}

TEST_F(ArchiveToolTest, ExtractKeepsEntriesInsideTheTargetFolder)
{
    // Names a hostile archive could carry; none may land outside "out".
    const std::string arc = folder.Native("evil.arc").string();
    // Entries use parent references, backslash separators and an absolute path, beside one
    // ordinary name.
    folder.Write("evil.arc", BuildStoredArchive({{"..", "a"}, {"../up.txt", "b"}, {"..\\up2.txt", "c"},
                                                 {"/tmp/abs.txt", "d"}, {"ok.txt", "e"}},
                                                "KORVALDIS"));
    std::ostringstream err;
    // Refused entries make the result 1, yet the ordinary entry is still written.
    EXPECT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("out").string(), {}, err), 1);
    EXPECT_EQ(folder.ReadText("out/ok.txt"), "e");
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Native("")))
        written.push_back(std::filesystem::relative(entry.path(), folder.Native("")).string());
    std::sort(written.begin(), written.end());
    // Walking the whole scratch folder shows that nothing else appeared in it.
    EXPECT_EQ(written, (std::vector<std::string>{"evil.arc", "out", "out/ok.txt"}));
}

TEST_F(ArchiveToolTest, ExtractIntoAFolderOutsideShiftJis)
{
    const std::string arc = folder.Native("a.arc").string();
    folder.Write("a.arc", BuildStoredArchive({{"ok.txt", "e"}}, "KORVALDIS"));
    // This path is UTF-8 with a character that has no Shift-JIS form. Extraction must use it
    // unchanged.
    const std::string jose = "Jos\xC3\xA9/x";  // "é" has no Shift-JIS form
    std::ostringstream err;
    ASSERT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native(jose).string(), {}, err), 0) << err.str();
    EXPECT_EQ(folder.ReadText(jose + "/ok.txt"), "e");
    // The absence of "Jos?" shows the path was not converted with a replacement character.
    EXPECT_FALSE(std::filesystem::exists(folder.Native("Jos?")));

    // Files there pack too, and the archive may live there.
    const std::string there = folder.Native(jose + "/b.arc").string();
    ASSERT_EQ(PackArchive(there, {folder.Native(jose + "/ok.txt").string()}, "KORVALDIS", false, err), 0) << err.str();
    std::ostringstream listing;
    ASSERT_EQ(ListArchive(there, "KORVALDIS", listing, err), 0);
    // One stored 1-byte file lists as size 1 and stored length 1.
    EXPECT_EQ(listing.str(), "0\tok.txt\t1\t1\n");
}

TEST_F(ArchiveToolTest, ExtractOverALinkTakesNothingFromItsTarget)
{
    const std::string arc = folder.Native("a.arc").string();
    folder.Write("a.arc", BuildStoredArchive({{"ok.txt", "new"}}, "KORVALDIS"));
    folder.WriteText("privileged", "old");
    // 06755 gives the link target setuid, setgid and execute bits.
    std::filesystem::permissions(folder.Native("privileged"), static_cast<std::filesystem::perms>(06755));
    std::filesystem::create_directory(folder.Native("out"));
    std::filesystem::create_symlink(folder.Native("privileged"), folder.Native("out/ok.txt"));

    std::ostringstream err;
    ASSERT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("out").string(), {}, err), 0) << err.str();
    // The link is replaced by a regular file rather than written through, so the target keeps
    // "old".
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Native("out/ok.txt")));
    EXPECT_EQ(folder.ReadText("out/ok.txt"), "new");
    const auto mode = static_cast<unsigned>(std::filesystem::status(folder.Native("out/ok.txt")).permissions());
    // The 07111 mask covers setuid, setgid, sticky and every execute bit.
    EXPECT_EQ(mode & 07111, 0u) << std::oct << mode;  // no setuid, setgid or execute from the target
    EXPECT_EQ(folder.ReadText("privileged"), "old");

    // A regular file replaced in place keeps its mode, less setuid and setgid.
    std::filesystem::remove(folder.Native("out/ok.txt"));
    folder.WriteText("out/ok.txt", "older");
    std::filesystem::permissions(folder.Native("out/ok.txt"), static_cast<std::filesystem::perms>(06750));
    ASSERT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("out").string(), {}, err), 0) << err.str();
    // 06750 becomes 0750: only setuid and setgid are dropped.
    EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(folder.Native("out/ok.txt")).permissions()), 0750u);
}

TEST_F(ArchiveToolTest, PackRefusesNamesThatWouldReadAnotherFile)
{
    std::filesystem::create_directories(folder.Native("in/sub"));
    folder.WriteText("evil", "secret");
    const std::string arc = folder.Native("a.arc").string();
    // Each name uses backslash or dot segments that resolve to another file or to a folder. Each
    // must be refused with 1, and the error must quote the name.
    for (const std::string name : {"in\\..\\evil", "in/sub\\..\\..\\evil", "in/sub/..", "in/."}) {
        std::ostringstream err;
        EXPECT_EQ(PackArchive(arc, {folder.Native(name).string()}, "KORVALDIS", false, err), 1) << name;
        EXPECT_NE(err.str().find(name), std::string::npos) << err.str();
    }
    // Any refusal leaves no archive behind.
    EXPECT_FALSE(std::filesystem::exists(arc));
}

TEST_F(ArchiveToolTest, ExtractReportsEveryDamagedEntryByName)
{
    // Compressed: "ok.txt" decodes whole; "cut.txt" claims 10 bytes of a 3-byte stream;
    // "past.txt" has its data beyond the end of the file.
    const std::string stream = "\x07" "abc";
    // The data starts after the 8-byte head and three 44-byte entries, at 140. The fields are
    // name, size, stored length and offset, and the 1 passed below marks the archive as
    // compressed.
    const uint32_t data = 8 + 44 * 3;
    std::vector<uint8_t> image = BuildArchiveHead(
        {{"ok.txt", 3, 4, data}, {"cut.txt", 10, 4, data}, {"past.txt", 3, 100, data}}, 1, "KORVALDIS");
    image.insert(image.end(), stream.begin(), stream.end());
    folder.Write("d.arc", image);
    const std::string arc = folder.Native("d.arc").string();

    std::ostringstream err;
    // Damage makes the result 1. The sound entry is still written, and each damaged one is
    // reported by name without leaving a partial file.
    EXPECT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("out").string(), {}, err), 1);
    EXPECT_EQ(folder.ReadText("out/ok.txt"), "abc");
    EXPECT_NE(err.str().find("cut.txt is damaged"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("past.txt is damaged"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(folder.Native("out/cut.txt")));

    std::ostringstream named;
    // Naming a damaged entry reports it as damaged, not as missing from the archive.
    EXPECT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("one").string(), {"PAST.TXT"}, named), 1);
    EXPECT_NE(named.str().find("past.txt is damaged"), std::string::npos) << named.str();
    EXPECT_EQ(named.str().find("is not in"), std::string::npos) << named.str();
}

TEST_F(ArchiveToolTest, ExtractStopsAtTheOutputLimit)
{
    // 100 entries sharing one 1000-byte block: 100 000 bytes out of a 5408-byte archive.
    std::vector<RawEntry> entries;
    // The offset is 8 + 4400 = 4408, and adding the one 1000-byte block gives the 5408-byte file.
    const uint32_t data = 8 + 44 * 100;
    for (int i = 0; i < 100; ++i) entries.push_back({"e" + std::to_string(i), 1000, 1000, data});
    std::vector<uint8_t> image = BuildArchiveHead(entries, 0, "KORVALDIS");
    image.resize(image.size() + 1000, 'x');
    folder.Write("o.arc", image);
    const std::string arc = folder.Native("o.arc").string();

    std::ostringstream err;
    // With a limit of 2500, e0 and e1 give 2000 bytes. e2 would reach 3000, so extraction stops
    // before it.
    EXPECT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("limited").string(), {}, err, 2500), 1);
    EXPECT_NE(err.str().find("stopped before e2"), std::string::npos) << err.str();
    EXPECT_TRUE(std::filesystem::exists(folder.Native("limited/e1")));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("limited/e2")));

    std::ostringstream byDefault;
    // Without a limit a default applies. The message names --max-output, and fewer than 100 files
    // show that extraction stopped early.
    EXPECT_EQ(ExtractArchive(arc, "KORVALDIS", folder.Native("default").string(), {}, byDefault), 1);
    EXPECT_NE(byDefault.str().find("--max-output"), std::string::npos) << byDefault.str();
    EXPECT_LT(std::distance(std::filesystem::directory_iterator(folder.Native("default")), {}), 100);
}

TEST_F(ArchiveToolTest, ListKeepsOneEntryPerLine)
{
    folder.Write("n.arc", BuildStoredArchive({{"a\nb\tc\\.txt", "x"}, {"d.txt", "y"}}, "KORVALDIS"));
    std::ostringstream listing, err;
    ASSERT_EQ(ListArchive(folder.Native("n.arc").string(), "KORVALDIS", listing, err), 0);
    // Newline and tab are written as \x0a and \x09 and the backslash is doubled, so each entry
    // keeps one line of four tab-separated fields.
    EXPECT_EQ(listing.str(), "0\ta\\x0ab\\x09c\\\\.txt\t1\t1\n1\td.txt\t1\t1\n");
}

}  // namespace
