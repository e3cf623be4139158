/*
 * Exercises the packed setup format end to end: BuildSetupExe appends a trailer to an installer
 * image, FindTrailer locates it, ReadPackedIndex reads its configuration text, name list and entry
 * offsets, and ReadPackedEntry, FindPackedEntry, ExtractPackedFiles and OpenSource read entries
 * back. The Authoring fixture builds from a temporary folder, while PackedTrailer writes trailers
 * byte by byte to feed truncated or hostile lists to the reader. Other tests cover name checks
 * that keep builds and extraction inside their folder, asking for a disc when a file is not
 * packed, and the scrambled setup.ini together with how start-up picks its configuration source.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "install/data/ConfigSource.h"
#include "install/data/FindTrailer.h"
#include "install/data/OpenSource.h"
#include "install/data/PackedFiles.h"
#include "install/data/ParseSetupConfig.h"
#include "install/data/SetupBuilder.h"
#include "install/data/SetupIni.h"
#include "install/data/compManager.h"
#include "tests/common/TempFolder.h"
#include "tests/install/ElfFixture.h"
#include "tests/install/PictureFixtures.h"

namespace {

// A fixed seed makes the bytes the same on every run; only the low byte of each draw is kept,
// giving data that compresses badly.
std::vector<uint8_t> Noise(size_t size, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

std::vector<uint8_t> ReadBytes(const TempFolder& folder, const std::string& name)
{
    const std::string text = folder.ReadText(name);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// An authoring folder: the installer image, InstInfo.txt and the files it names.
class Authoring : public ::testing::Test {
protected:
    // The image written here is the base that each Build appends its packed data to, producing
    // "setup" in the same folder.
    void SetUp() override { folder.Write("install", ElfImage()); }

    SetupConfig Config(const std::string& text)
    {
        folder.WriteText("InstInfo.txt", text);
        SetupConfig config;
        // EXPECT rather than ASSERT: a parse failure is reported, but the partly filled config is
        // still returned to the caller.
        EXPECT_EQ(ParseSetupConfig(text, config, nullptr).result, kSetupParsed);
        return config;
    }

    BuildOutcome Build(const SetupConfig& config, bool fullPack)
    {
        return BuildSetupExe(folder.Engine("install"), folder.EngineFolder(), config, fullPack, keys, progress);
    }

    bool Index(PackedIndex& index, std::string& text)
    {
        const auto trailer = FindTrailer(folder.Engine("setup"));
        // The trailer must begin exactly at kElfImageSize, that is, the packed data follows the
        // image directly.
        return trailer == kElfImageSize && ReadPackedIndex(folder.Engine("setup"), *trailer, index, text) == kPackedOk;
    }

    TempFolder folder;
    KeyByteSource keys {7};
    ProgressFormModel progress;
};

TEST_F(Authoring, ConfigurationOnlyBuildWithoutPicturesHasNoListBlock)
{
    const std::string text = "[TITLE]\r\nDemo\r\n[FILES]\r\n1,0,Pict.arc,\r\n";
    ASSERT_EQ(Build(Config(text), false).result, kBuildDone);
    const auto setup = ReadBytes(folder, "setup");
    // Without pictures and without full packing there is no list block. The 39-byte text gives
    // kElfImageSize + 3 + 5 + 39 + 1 bytes: a 3-byte header, then the configuration block with 5
    // bytes before the text and 1 after it.
    ASSERT_EQ(setup.size(), kElfImageSize + 3 + 5 + text.size() + 1);
    EXPECT_EQ(setup[kElfImageSize], 0);      // fullPack
    EXPECT_EQ(setup[kElfImageSize + 1], 0);  // hasFiles
    EXPECT_EQ(setup[kElfImageSize + 2], 0);  // pictureCount
    PackedIndex index;
    std::string back;
    ASSERT_TRUE(Index(index, back));
    EXPECT_EQ(back, text);
    EXPECT_TRUE(index.names.empty());
    EXPECT_EQ(progress.maximum, 2);
    EXPECT_EQ(progress.position, 1);
    struct stat info {};
    ASSERT_EQ(::stat(folder.Native("setup").c_str(), &info), 0);
    // The built setup must stay executable by its owner.
    EXPECT_TRUE(info.st_mode & S_IXUSR);
}

TEST_F(Authoring, PictureNamedTwiceIsPackedOnceAndBadlyCompressingOnesKeepTheirHeader)
{
    folder.Write("bg.bmp", SolidBitmap(8, 8, 0x336699));
    folder.Write("noise.bin", Noise(4000, 1));
    // bg.bmp is named by three pages, once with other coordinates, yet appears once in the list;
    // together with the animation that makes two pictures.
    const SetupConfig config = Config(
        "[PAGE1_BG]\r\n0,0,bg.bmp\r\n[PAGE2_BG]\r\n0,0,bg.bmp\r\n[PAGE3_BG]\r\n9,9,bg.bmp\r\n"
        "[PAGE2_ANIM]\r\n0,0,1,1,1,noise.bin\r\n");
    ASSERT_EQ(Build(config, false).result, kBuildDone);
    PackedIndex index;
    std::string text;
    ASSERT_TRUE(Index(index, text));
    EXPECT_EQ(index.fullPack, 0);
    EXPECT_EQ(index.hasFiles, 1);
    EXPECT_EQ(index.pictureCount, 2);
    EXPECT_EQ(index.names, (std::vector<std::string> {"bg.bmp", "noise.bin"}));
    std::vector<uint8_t> entry;
    ASSERT_TRUE(ReadPackedEntry(index, 1, entry));
    // The noise does not compress, so its entry is its 4000 bytes plus a 5-byte header whose first
    // byte is 0.
    ASSERT_EQ(entry.size(), 4005u);
    EXPECT_EQ(entry[0], 0);
    EXPECT_EQ(progress.label, "noise.bin(100%)");
    EXPECT_EQ(progress.position, 3);
}

TEST_F(Authoring, FullyPackedBuildExtractsIdenticalFiles)
{
    std::filesystem::create_directories(folder.Native("data/sub"));
    folder.Write("bg.bmp", SolidBitmap(40, 30, 0x123456));
    folder.Write("Pict.arc", Noise(70000, 2));
    std::string script;
    for (int i = 0; i < 3000; ++i)
        script += "<Wait " + std::to_string(i % 7) + ">\r\n";
    folder.WriteText("data/sub/main.txt", script);
    folder.WriteText("data/a.txt", "");
    const SetupConfig config = Config(
        "[TITLE]\r\nDemo\r\n[PAGE1_BG]\r\n0,0,bg.bmp\r\n[FILES]\r\n0,0,Pict.arc,\r\n1,0,data,\r\n");
    ASSERT_EQ(Build(config, true).result, kBuildDone);
    PackedIndex index;
    std::string text;
    ASSERT_TRUE(Index(index, text));
    EXPECT_EQ(index.fullPack, 1);
    EXPECT_EQ(index.pictureCount, 1);
    // The data folder is expanded into its files, named with backslashes and listed with a.txt
    // before the subfolder's file.
    EXPECT_EQ(index.names, (std::vector<std::string> {"bg.bmp", "Pict.arc", "data\\a.txt", "data\\sub\\main.txt"}));
    // Stored entries are the file itself.
    std::vector<uint8_t> stored;
    ASSERT_TRUE(ReadPackedEntry(index, 1, stored));
    EXPECT_EQ(stored, ReadBytes(folder, "Pict.arc"));

    TempFolder out;
    std::vector<std::string> refused;
    ASSERT_TRUE(ExtractPackedFiles(config, index, out.EngineFolder(), refused));
    // Every extracted file, pictures included, must match its source byte for byte.
    for (const char* name : {"bg.bmp", "Pict.arc", "data/a.txt", "data/sub/main.txt"})
        EXPECT_EQ(out.ReadText(name), folder.ReadText(name)) << name;

    // Lookups ignore letter case and the kind of separator.
    EXPECT_EQ(FindPackedEntry(index, "DATA/SUB/MAIN.TXT"), 3u);
    // A folder name is not an entry, even when entries lie below it.
    EXPECT_EQ(FindPackedEntry(index, "data\\sub"), std::nullopt);

    // The uninstaller copy keeps the configuration and the pictures only.
    EXPECT_EQ(UninstallerCopyLength(index, 1u << 30), index.offsets[1]);
}

TEST_F(Authoring, RefusesNamesLeavingTheFolder)
{
    // A parent step, an absolute path and a path climbing out through a subfolder are each
    // refused, and subject names the offending source as written.
    for (const char* source : {"..\\secret", "/etc/passwd", "data\\..\\..\\x"}) {
        const BuildOutcome outcome = Build(Config(std::string("[FILES]\r\n1,0,") + source + ",\r\n"), true);
        EXPECT_EQ(outcome.result, kBuildBadName) << source;
        EXPECT_EQ(outcome.subject, source);
    }
    // A folder reached through a link is not walked.
    TempFolder outside;
    outside.WriteText("secret", "x");
    ASSERT_EQ(::symlink(outside.path().c_str(), folder.Native("linked").c_str()), 0);
    EXPECT_EQ(Build(Config("[FILES]\r\n1,0,linked,\r\n"), true).result, kBuildBadName);
    EXPECT_EQ(Build(Config("[FILES]\r\n1,0,linked\\secret,\r\n"), true).result, kBuildBadName);
    EXPECT_EQ(Build(Config("[PAGE1_BG]\r\n0,0,../bg.bmp\r\n"), false).result, kBuildBadName);
    // Every build above was refused, and none of them left a setup file.
    EXPECT_FALSE(std::filesystem::exists(folder.Native("setup")));
}

// Packed data written by hand: a hostile list, a truncated tail.
class PackedTrailer : public ::testing::Test {
protected:
    // The trailer is 3 header bytes, the configuration block, a list block of the names one per
    // line, then each entry as a 4-byte little-endian size and its bytes; cut trims that many
    // bytes off the end.
    void Write(const std::vector<std::string>& names, const std::vector<std::vector<uint8_t>>& entries, size_t cut = 0)
    {
        std::vector<uint8_t> file = ElfImage();
        file.insert(file.end(), {1, 1, 0});
        const auto config = MakeTextBlock(5, "[TITLE]\r\nT\r\n[FILES]\r\n0,0,x,\r\n");
        file.insert(file.end(), config.begin(), config.end());
        std::string list;
        for (const auto& name : names)
            list += name + "\r\n";
        const auto block = MakeTextBlock(9, list);
        file.insert(file.end(), block.begin(), block.end());
        for (const auto& entry : entries) {
            std::vector<uint8_t> size(4);
            PutLe(size, 0, entry.size(), 4);
            file.insert(file.end(), size.begin(), size.end());
            file.insert(file.end(), entry.begin(), entry.end());
        }
        file.resize(file.size() - cut);
        folder.Write("setup", file);
    }

    TempFolder folder;
};

TEST_F(PackedTrailer, TruncatedDataIndexesTheEntriesItHolds)
{
    // Entries take 6, 7 and 5 bytes; cutting 2 leaves only part of c's size field, so the names
    // stay three but only two offsets are indexed.
    Write({"a", "b", "c"}, {{1, 2}, {3, 4, 5}, {6}}, 2);
    PackedIndex index;
    std::string text;
    ASSERT_EQ(ReadPackedIndex(folder.Engine("setup"), kElfImageSize, index, text), kPackedOk);
    EXPECT_EQ(index.names.size(), 3u);
    EXPECT_EQ(index.offsets.size(), 2u);
    EXPECT_EQ(FindPackedEntry(index, "c"), std::nullopt);
    // A size past the end of the file ends the index too.
    Write({"a", "b"}, {{1}, std::vector<uint8_t>(10)}, 5);
    ASSERT_EQ(ReadPackedIndex(folder.Engine("setup"), kElfImageSize, index, text), kPackedOk);
    EXPECT_EQ(index.offsets.size(), 1u);
    // A damaged configuration block is reported.
    std::vector<uint8_t> bytes = ElfImage();
    bytes.insert(bytes.end(), {0, 0, 0, 1, 0xFF, 0xFF, 0, 0});
    folder.Write("setup", bytes);
    // A trailer whose configuration block cannot be read gives kPackedDamaged, and
    // ChooseConfigSource marks the start-up source as damaged.
    EXPECT_EQ(ReadPackedIndex(folder.Engine("setup"), kElfImageSize, index, text), kPackedDamaged);
    EXPECT_EQ(ChooseConfigSource(folder.Engine("setup"), folder.EngineFolder()).damaged, true);
}

TEST_F(PackedTrailer, ExtractionRefusesNamesLeavingItsFolder)
{
    Write({"../escape", "/abs", "ok\\..\\..\\up", "x"}, {{1}, {2}, {3}, {4}});
    PackedIndex index;
    std::string text;
    ASSERT_EQ(ReadPackedIndex(folder.Engine("setup"), kElfImageSize, index, text), kPackedOk);
    SetupConfig config;
    ASSERT_EQ(ParseSetupConfig(text, config, nullptr).result, kSetupParsed);
    TempFolder out;
    std::filesystem::create_directories(std::filesystem::path(out.path()) / "inner");
    std::vector<std::string> refused;
    // Extraction goes into inner so that any name escaping it would land in out, where the last
    // check looks for it.
    EXPECT_FALSE(ExtractPackedFiles(config, index, platform::EnginePath(out.path() + "/inner") + "\\", refused));
    // The refused names come back in list order; the call returns false, yet the allowed entry x
    // is still extracted.
    EXPECT_EQ(refused, (std::vector<std::string> {"../escape", "/abs", "ok\\..\\..\\up"}));
    EXPECT_EQ(out.ReadText("inner/x"), "\x04");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out.path()) / "escape"));
}

TEST(FindTrailer, ExecutableWithoutDataHasNone)
{
    TempFolder folder;
    folder.Write("plain", ElfImage());
    EXPECT_EQ(FindTrailer(folder.Engine("plain")), std::nullopt);
    auto withData = ElfImage();
    withData.push_back(0);
    folder.Write("packed", withData);
    // A single byte past the image is enough for a trailer starting at kElfImageSize.
    EXPECT_EQ(FindTrailer(folder.Engine("packed")), kElfImageSize);
    // Tables pointing past the end: not an image we understand.
    auto broken = ElfImage();
    PutLe(broken, 40, 1u << 20, 8);
    folder.Write("broken", broken);
    EXPECT_EQ(FindTrailer(folder.Engine("broken")), std::nullopt);
    folder.WriteText("text", "#!/bin/sh\necho hello, this is no ELF file at all, but long enough\n");
    EXPECT_EQ(FindTrailer(folder.Engine("text")), std::nullopt);
    // This test program has nothing behind its image.
    EXPECT_EQ(FindTrailer(platform::ExecutablePath()), std::nullopt);
}

// Records each disc asked for and runs the optional hook; it answers retry while fewer than
// answersRetry requests have been made, so with 0 the first request cancels.
class ScriptedDiscPrompt : public DiscPrompt {
public:
    bool AskForDisc(std::string_view disc) override
    {
        asked.emplace_back(disc);
        if (onAsk)
            onAsk();
        return asked.size() < answersRetry;
    }
    std::vector<std::string> asked;
    size_t answersRetry = 0;
    std::function<void()> onAsk;
};

TEST(OpenSource, TakesPackedEntriesOrTheMediumWithTheDiscPrompt)
{
    TempFolder setupFolder;
    setupFolder.Write("install", ElfImage());
    const std::vector<uint8_t> big = Noise(100000, 3);
    setupFolder.Write("big.bin", big);
    setupFolder.WriteText("small.txt", std::string(5000, 'a'));
    setupFolder.WriteText("InstInfo.txt", "[FILES]\r\n0,0,big.bin,\r\n1,0,small.txt,\r\n");
    SetupConfig config;
    ASSERT_EQ(ParseSetupConfig(setupFolder.ReadText("InstInfo.txt"), config, nullptr).result, kSetupParsed);
    KeyByteSource keys(1);
    ProgressFormModel progress;
    ASSERT_EQ(BuildSetupExe(setupFolder.Engine("install"), setupFolder.EngineFolder(), config, true, keys, progress).result,
              kBuildDone);
    PackedIndex index;
    std::string text;
    ASSERT_EQ(ReadPackedIndex(setupFolder.Engine("setup"), kElfImageSize, index, text), kPackedOk);

    TempFolder target;
    ScriptedDiscPrompt prompt;
    std::vector<uint64_t> pieces;
    // Records the byte count of each piece copied; returning true lets the copy go on.
    auto progressOf = [&](uint64_t bytes) {
        pieces.push_back(bytes);
        return true;
    };
    platform::OutputFile out;
    ASSERT_TRUE(out.Open(target.Engine("big.bin")));
    // The lookup ignores letter case, so BIG.BIN finds big.bin. 100000 bytes arrive as three
    // 32768-byte pieces and a last one of 1696.
    EXPECT_EQ(OpenSource(&index, {"BIG.BIN", "", "DISC1", false}, out, prompt, progressOf), kSourceCopied);
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadBytes(target, "big.bin"), big);
    EXPECT_EQ(pieces, (std::vector<uint64_t> {32768, 32768, 32768, 100000 - 3 * 32768}));

    pieces.clear();
    ASSERT_TRUE(out.Open(target.Engine("small.txt")));
    EXPECT_EQ(OpenSource(&index, {"small.txt", "", "DISC1", true}, out, prompt, progressOf), kSourceCopied);
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(target.ReadText("small.txt"), std::string(5000, 'a'));
    // A 5000-byte file fits in a single piece.
    EXPECT_EQ(pieces, (std::vector<uint64_t> {5000}));

    // Not packed: the medium, asking for the disc until the file appears or the player gives up.
    TempFolder medium;
    prompt.answersRetry = 5;
    // The hook creates the file during the second request, so the prompt is asked twice and the
    // next attempt finds it.
    prompt.onAsk = [&] {
        if (prompt.asked.size() == 2)
            medium.WriteText("late.txt", "late");
    };
    ASSERT_TRUE(out.Open(target.Engine("late.txt")));
    EXPECT_EQ(OpenSource(&index, {"late.txt", medium.Engine("late.txt"), "DISC2", false}, out, prompt, progressOf),
              kSourceCopied);
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(prompt.asked, (std::vector<std::string> {"DISC2", "DISC2"}));
    EXPECT_EQ(target.ReadText("late.txt"), "late");

    prompt.asked.clear();
    prompt.answersRetry = 0;
    prompt.onAsk = nullptr;
    ASSERT_TRUE(out.Open(target.Engine("never.txt")));
    // With no index the medium is the only source; the prompt answers cancel on its first request,
    // so it is asked once.
    EXPECT_EQ(OpenSource(nullptr, {"never.txt", medium.Engine("never.txt"), "DISC2", false}, out, prompt, progressOf),
              kSourceCancelled);
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST(SetupIni, WritesAndReadsTheScrambledConfiguration)
{
    TempFolder folder;
    const std::string text = "[TITLE]\r\nDemo\r\n";
    folder.WriteText("InstInfo.txt", text);
    ASSERT_TRUE(WriteSetupIni(folder.EngineFolder(), 0x33));
    const std::string ini = folder.ReadText("setup.ini");
    ASSERT_EQ(ini.size(), 5 + text.size() + 1);
    // The first byte holds the key given to WriteSetupIni, and the text after the 5-byte header is
    // stored scrambled.
    EXPECT_EQ(static_cast<uint8_t>(ini[0]), 0x33);
    EXPECT_NE(ini.substr(5, 8), text.substr(0, 8));
    std::string back;
    ASSERT_TRUE(ReadSetupIni(folder.Engine("setup.ini"), back));
    EXPECT_EQ(back, text);

    // Start-up: setup.ini beats InstInfo.txt; InstInfo.txt alone means authoring.
    const std::string exe = platform::ExecutablePath();
    // The test program itself has no trailer, so the choice rests only on the files in the folder.
    StartConfig start = ChooseConfigSource(exe, folder.EngineFolder());
    EXPECT_EQ(start.source, ConfigSource::SetupIni);
    EXPECT_EQ(start.text, text);
    std::filesystem::remove(folder.Native("setup.ini"));
    EXPECT_EQ(ChooseConfigSource(exe, folder.EngineFolder()).source, ConfigSource::Authoring);
    std::filesystem::remove(folder.Native("InstInfo.txt"));
    EXPECT_EQ(ChooseConfigSource(exe, folder.EngineFolder()).source, ConfigSource::Empty);
    // With InstInfo.txt gone there is nothing to write, so WriteSetupIni fails.
    EXPECT_FALSE(WriteSetupIni(folder.EngineFolder(), 1));
}

}  // namespace
