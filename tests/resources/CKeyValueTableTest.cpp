/*
 * Tests CKeyValueTable's text parsing, Get and Set, saving to and reloading from a temporary
 * folder, and loading an entry from an opened archive. Parse and LoadFile fill a map from key to
 * value that Entries exposes, and Save writes that map back out. LoadFile reads a file in engine
 * form when it gets no archive, and the archive entry of that name when it gets one.
 */
#include "game/resources/CKeyValueTable.h"

#include <gtest/gtest.h>

#include "game/resources/CArchive.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/resources/ArchiveFixture.h"

namespace {

using Entries = std::map<std::string, std::string>;

// A fresh table for each case keeps the first-occurrence rule from seeing keys from earlier cases.
Entries ParseText(const std::string& text)
{
    CKeyValueTable table;
    table.Parse(text.data(), text.size());
    return table.Entries();
}

TEST(CKeyValueTable, ParsesTheTextFormat)
{
    const struct {
        const char* what;
        std::string text;
        Entries expected;
    } cases[] = {
        {"blanks removed everywhere", "flash_0 = a.bmp , 100\r\n", {{"flash_0", "a.bmp,100"}}},
        {"tabs too, inside keys", "a\tb =\tc d", {{"ab", "cd"}}},
        {"split at the first equals", "k=v=w\r", {{"k", "v=w"}}},
        {"comment line", "//k=v\r\n  // x=y\rk2=v2", {{"k2", "v2"}}},
        {"equals last defines nothing", "k=\r\nk2 = \r", {}},
        {"no equals", "just text\r", {}},
        {"first occurrence wins", "k=1\rk=2\r", {{"k", "1"}}},
        {"lone LF is an ordinary character", "a=1\nb=2\r", {{"a", "1\nb=2"}}},
        {"CR CR is an empty line", "a=1\r\r\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"Shift-JIS kept whole", "ムービーの読み飛ばし = ON\r\n", {{"ムービーの読み飛ばし", "ON"}}},
        {"empty key is a key", "=v\r", {{"", "v"}}},
    };
    // Only CR ends a line, so "a=1\nb=2\r" is a single line whose value is "1\nb=2".
    for (const auto& c : cases) EXPECT_EQ(ParseText(c.text), c.expected) << c.what;
}

TEST(CKeyValueTable, GetStoresMissingKeysAndSetReplaces)
{
    CKeyValueTable table;
    // The length 4 covers "a=1\r" and leaves out the terminator.
    table.Parse("a=1\r", 4);
    EXPECT_EQ(table.Get("a"), "1");
    EXPECT_EQ(table.Get("missing"), "");
    table.Set("a", "2");
    EXPECT_EQ(table.Entries(), (Entries{{"a", "2"}, {"missing", ""}}));
}

TEST(CKeyValueTable, SaveWritesKeyOrderWithCrLfAndReadsBack)
{
    platform::HeadlessHost host;
    TempFolder folder;
    CKeyValueTable table;
    table.Set("zeta", "1");
    table.Set("alpha", "x,y");
    // "empty" is stored with an empty value. Save writes it, but reloading drops it, because a
    // line ending in '=' defines nothing.
    table.Get("empty");
    ASSERT_EQ(table.Save(folder.Engine("setting.ini").c_str()), 1);
    // Lines come out in the map's key order, each ending in CRLF.
    EXPECT_EQ(folder.ReadText("setting.ini"), "alpha=x,y\r\nempty=\r\nzeta=1\r\n");

    CKeyValueTable back;
    ASSERT_EQ(back.LoadFile(folder.Engine("setting.ini").c_str(), nullptr), 1);
    EXPECT_EQ(back.Entries(), (Entries{{"alpha", "x,y"}, {"zeta", "1"}}));  // the empty value is dropped

    // Save fails with 0 when the folder does not exist.
    EXPECT_EQ(table.Save(folder.Engine("no-such-folder/setting.ini").c_str()), 0);
    EXPECT_EQ(back.LoadFile(folder.Engine("absent.ini").c_str(), nullptr), 0);
}

TEST(CKeyValueTable, LoadsFromAnArchive)
{
    platform::HeadlessHost host;
    TempFolder folder;
    folder.Write("Script.arc", BuildStoredArchive({{"extra_cg.csv", "cg1 = a.bmp,b.bmp\r\n"}}, "KORVALDIS"));
    CArchive archive;
    archive.SetKey("KORVALDIS");
    // The key has to match the one used to scramble the image.
    ASSERT_EQ(archive.Open(folder.Engine("Script.arc").c_str()), 1);

    CKeyValueTable table;
    // The archive lookup folds ASCII capitals, so "EXTRA_CG.CSV" finds "extra_cg.csv", and parsing
    // removes the blanks from the value.
    ASSERT_EQ(table.LoadFile("EXTRA_CG.CSV", &archive), 1);
    EXPECT_EQ(table.Get("cg1"), "a.bmp,b.bmp");
    EXPECT_EQ(table.LoadFile("absent.csv", &archive), 0);
}

}  // namespace
