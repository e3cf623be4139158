/*
 * Checks the platform file functions that take engine paths and map them to native paths. Engine
 * paths use backslash separators and a multibyte encoding whose trail bytes can be 0x5C; native
 * paths are slash-separated UTF-8. Most tests start from a TempFolder's native path, convert it
 * with EnginePath and then call the operation, so each result depends on the conversion as well as
 * on the operation. The tests cover the conversions, the confinement check on relative names,
 * folder creation, atomic replacement, appending, removal, whole-file reads and the bounded
 * InputFile reader. The last test installs a MemoryFileSystem through HeadlessHost::UseFiles, and
 * the same free functions then serve memory until that scope ends.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryFileSystem.h"
#include "tests/common/TempFolder.h"
#include "tests/common/Utf8Literal.h"

namespace {

using namespace platform;

// Swapping separators byte by byte before converting the encoding would turn the 0x5C trail byte
// of 表 or ソ into a slash. A leading and a trailing separator are kept as well.
TEST(Files, PathFormsConvertEncodingBeforeSeparators)
{
    // "ソ" and "表" end in 0x5C: they must survive as characters, not become slashes.
    EXPECT_EQ(NativePath("save\\ソフト\\表.sav"), U8(u8"save/ソフト/表.sav"));
    EXPECT_EQ(NativePath("\\ソ\\"), U8(u8"/ソ/"));
    // The reverse direction keeps a trailing separator too.
    EXPECT_EQ(EnginePath(U8(u8"/home/u/ゲーム/表/")), "\\home\\u\\ゲーム\\表\\");
    // A round trip through the native form gives back the exact engine bytes.
    EXPECT_EQ(EnginePath(NativePath("sys\\①髙纊.dat")), "sys\\①髙纊.dat");
}

TEST(Files, FoldersOutsideShiftJisWork)
{
    // "José/Müller": neither "é" nor "ü" has a Shift-JIS form.
    TempFolder temp;
    // The UTF-8 name is appended raw to the native temp path, spelled as it will appear on disk.
    const std::string native = temp.path() + "/" + std::string("Jos\xC3\xA9/M\xC3\xBCller");
    const std::string engine = EnginePath(native) + "\\sys\\setting.ini";
    // A '?' in the engine form would mark a character lost in conversion, and the path could then
    // no longer name the folder created below.
    EXPECT_EQ(engine.find('?'), std::string::npos);
    ASSERT_TRUE(CreateDirectories(EnginePath(native) + "\\sys"));
    ASSERT_TRUE(WriteFileAtomic(engine, "OFF", 3));
    // Reading through the native UTF-8 name proves that the engine path reached that folder and
    // not some other spelling of it.
    EXPECT_EQ(temp.ReadText("Jos\xC3\xA9/M\xC3\xBCller/sys/setting.ini"), "OFF");
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadWholeFile(engine, back));
    EXPECT_EQ(std::string(back.begin(), back.end()), "OFF");
}

TEST(Files, CurrentDirectoryIsEngineFormWithTrailingBackslash)
{
    std::string folder = CurrentDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(NativePath(folder), std::filesystem::current_path().string() + "/");
}

TEST(Files, ConfinementOfRelativeNames)
{
    struct Case {
        const char* path;
        bool confined;
    };
    // A name passes only if it is nonempty, has no root or drive letter, and has no component that
    // is exactly "..". Both separators split components, so "a\.." is refused even though it stays
    // inside. "." and names that merely contain dots pass.
    const Case cases[] = {
        {"Movie\\op.mpg", true},
        {"data/bgm/01.ogg", true},
        {"save\\", true},
        {".\\a", true},
        {"..foo\\bar..", true},
        {"表\\ソ", true},          // trail bytes 0x5C are not separators
        {"\x95\x5C..", true},       // "表.." is one component, not ".."
        {"", false},
        {"..", false},
        {"..\\x", false},
        {"a\\..\\..\\x", false},
        {"a/../b", false},
        {"a\\..", false},
        {"\\etc\\passwd", false},
        {"/etc/passwd", false},
        {"C:\\Windows", false},
        {"c:x", false},
        {"表\\..\\..", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsConfinedRelativePath(c.path), c.confined) << '"' << c.path << '"';
    // The embedded NUL is part of the ten-byte string; a check that stopped at it would see only
    // "a" and accept the name.
    EXPECT_FALSE(IsConfinedRelativePath(std::string("a\0/../../x", 10)));
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile)
{
    TempFolder temp;
    // The folder name is not ASCII, so the creation and every later call here also go through the
    // encoding conversion.
    std::string folder = EnginePath(temp.path()) + "\\セーブ\\";
    ASSERT_TRUE(CreateDirectories(folder));
    ASSERT_TRUE(CreateDirectories(folder));  // existing is fine
    std::string file = folder + "File1.sav";
    EXPECT_FALSE(FileExists(file));
    // FileExists is false for a folder, not only for a missing name.
    EXPECT_FALSE(FileExists(folder));

    ASSERT_TRUE(WriteFileAtomic(file, "old contents", 12));
    // The mode set between the two writes must carry over to the replacement, which the
    // permissions check after the read confirms.
    std::filesystem::permissions(NativePath(file), std::filesystem::perms(0640));
    ASSERT_TRUE(WriteFileAtomic(file, "new", 3));
    EXPECT_TRUE(FileExists(file));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
    EXPECT_EQ(std::filesystem::status(NativePath(file)).permissions(), std::filesystem::perms(0640));

    // Only File1.sav remains in the folder, so neither write left a temporary file behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder)))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"File1.sav"});

    // A target inside a missing folder fails cleanly.
    EXPECT_FALSE(WriteFileAtomic(folder + "missing\\x", "x", 1));
    // Reading a folder fails instead of returning bytes.
    EXPECT_FALSE(ReadWholeFile(folder, bytes));
}

TEST(Files, AtomicWriteTemporaryNamesCannotBeForeseen)
{
    // Names built from the process id and a count can all be taken in advance by another
    // user of the folder; links planted under them must neither block nor redirect a write.
    TempFolder temp;
    temp.WriteText("victim", "untouched");
    const std::string target = temp.path() + "/setting.ini";
    // Links are planted under counts 0 to 199 for this process id. The write passes only if its
    // temporary file neither opens one of these names through its link nor gives up because the
    // names are taken.
    for (int count = 0; count < 200; ++count) {
        const std::string planted = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(count);
        std::filesystem::create_symlink(temp.path() + "/victim", planted);
    }
    ASSERT_TRUE(WriteFileAtomic(EnginePath(target), "ON", 2));
    EXPECT_EQ(temp.ReadText("setting.ini"), "ON");
    EXPECT_EQ(temp.ReadText("victim"), "untouched");
}

TEST(Files, AppendAndRemove)
{
    TempFolder temp;
    std::string file = EnginePath(temp.path()) + "\\errorlog.txt";
    // The first append creates the missing file; the second adds to its end.
    ASSERT_TRUE(AppendToFile(file, "one\n", 4));
    ASSERT_TRUE(AppendToFile(file, "two\n", 4));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "one\ntwo\n");
    EXPECT_TRUE(RemoveFile(file));
    // Removing a name that is already gone reports failure.
    EXPECT_FALSE(RemoveFile(file));
    EXPECT_FALSE(ReadWholeFile(file, bytes));
}

TEST(Files, InputFileReadsExactlyAndSeeksWithinBounds)
{
    TempFolder temp;
    std::string file = EnginePath(temp.path()) + "\\表.arc";
    ASSERT_TRUE(WriteFileAtomic(file, "0123456789", 10));

    InputFile input;
    EXPECT_FALSE(input.IsOpen());
    // Open refuses the temp folder itself.
    EXPECT_FALSE(input.Open(EnginePath(temp.path())));  // a folder is not a file
    ASSERT_TRUE(input.Open(file));
    EXPECT_EQ(input.Size(), 10u);

    char buffer[8] = {};
    // After reading 3 bytes from offset 6 the position is 9. The 2-byte read then finds only one
    // byte and fails as a whole rather than returning that byte.
    ASSERT_TRUE(input.Seek(6));
    ASSERT_TRUE(input.Read(buffer, 3));
    EXPECT_EQ(std::string(buffer, 3), "678");
    EXPECT_FALSE(input.Read(buffer, 2));  // only one byte left: a short read fails
    // Offset 10 equals the size and is accepted, and there only an empty read succeeds; offset 11
    // lies past the end and is refused.
    EXPECT_TRUE(input.Seek(10));
    EXPECT_TRUE(input.Read(buffer, 0));
    EXPECT_FALSE(input.Seek(11));

    input.Close();
    EXPECT_FALSE(input.IsOpen());
    // A closed reader refuses reads, and opening a name with no file behind it fails.
    EXPECT_FALSE(input.Read(buffer, 1));
    EXPECT_FALSE(input.Open(file + "x"));
}

TEST(Files, MemoryFilesServeTheEngineCallsAndLeaveTheDiskAlone)
{
    TempFolder temp;
    const std::string folder = EnginePath(temp.path()) + "\\";
    const std::string archive = folder + "表.arc";
    const std::string save = folder + "save\\File1.sav";
    std::vector<uint8_t> bytes;
    {
        MemoryFileSystem files;
        HeadlessHost host;
        host.UseFiles(files);
        // Mount places the ten bytes in memory under an engine path inside the real temp folder;
        // the check after the block shows nothing reached the disk.
        files.Mount(archive, std::string_view("0123456789"));

        EXPECT_TRUE(FileExists(archive));
        EXPECT_FALSE(FileExists(save));
        InputFile input;
        ASSERT_TRUE(input.Open(archive));
        EXPECT_EQ(input.Size(), 10u);
        char buffer[4] = {};
        // Offset 7 leaves three bytes, so the 4-byte read fails just as it does on disk.
        ASSERT_TRUE(input.Seek(7));
        EXPECT_FALSE(input.Read(buffer, 4));  // as on disk: a short read fails
        EXPECT_FALSE(input.Seek(11));

        // Replacing a file leaves an open reader with the bytes it opened, as a rename does.
        ASSERT_TRUE(WriteFileAtomic(archive, "new", 3));
        // The open reader still reads the first four of the ten mounted bytes, while a fresh whole
        // read gets the replacement.
        ASSERT_TRUE(input.Seek(0));
        ASSERT_TRUE(input.Read(buffer, 4));
        EXPECT_EQ(std::string(buffer, 4), "0123");
        ASSERT_TRUE(ReadWholeFile(archive, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");

        // The save folder is created in memory before the first append into it.
        ASSERT_TRUE(CreateDirectories(folder + "save"));
        ASSERT_TRUE(AppendToFile(save, "a", 1));
        ASSERT_TRUE(AppendToFile(save, "b", 1));
        // Contents shows the two appends in order.
        EXPECT_EQ(files.Contents(save), (std::vector<uint8_t>{'a', 'b'}));
        EXPECT_TRUE(RemoveFile(save));
        EXPECT_FALSE(RemoveFile(save));
        EXPECT_FALSE(ReadWholeFile(save, bytes));
        // Contents yields a value that tests false once the file is removed.
        EXPECT_FALSE(files.Contents(save));
    }
    // An empty temp folder shows that no call in the block touched the disk.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
    // Without a back end the files are the disk's again.
    EXPECT_FALSE(FileExists(archive));
}

}  // namespace
