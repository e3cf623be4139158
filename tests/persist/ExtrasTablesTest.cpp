// The extra-mode tables: how their entries are read, the start-up messages of a missing
// table, and the gallery's unlocking by seen pictures.
#include <gtest/gtest.h>

#include "game/persist/ExtrasTables.h"
#include "game/resources/CKeyValueTable.h"
#include "tests/persist/SaveDataFixture.h"

namespace {

// SaveDataFixture supplies Start, archive, state, host and BoxTexts to the tests below.
class ExtrasTablesTest : public ::testing::Test, public SaveDataFixture {};

// The table parser takes a pointer and a byte count, not a string.
void Parse(CKeyValueTable& table, const std::string& text)
{
    table.Parse(text.data(), text.size());
}

TEST_F(ExtrasTablesTest, EntriesListsAndHowPicturesShowAreRead)
{
    CKeyValueTable cg, bgm, mem;
    // cg0 lists four names, one of them empty. The entry must keep three, so the empty name is
    // dropped. ev01 gives six fields, ev03 only three.
    Parse(cg, "count=2\r\ncg0=ev01,ev02_longer_name,,ev03\r\ncg1=\r\nev01=1,10,20,30,40,3000\r\nev03=1,2,3\r\n");
    Parse(bgm, "count=3\r\nbgm0=BGM01,comment\r\nbgm1=averylongtrackname\r\n");
    Parse(mem, "count=1\r\nmem0=scene01,G_seen01\r\n");
    ExtrasTables tables;
    ParseCgTable(cg, tables);
    ParseBgmTable(bgm, tables);
    ParseSceneTable(mem, tables);

    ASSERT_EQ(tables.cg.size(), 2u);
    ASSERT_EQ(tables.cg[0].size(), 3u);
    EXPECT_TRUE(tables.cg[1].empty());
    const CgImage& first = tables.cg[0][0];
    EXPECT_EQ(first.name, "ev01");
    EXPECT_EQ(first.type, 1);
    EXPECT_EQ(first.x2, 30);
    EXPECT_EQ(first.time, 3000);
    EXPECT_EQ(tables.cg[0][1].name, "ev02_longer");  // eleven bytes
    // Another field count shows the default way.
    EXPECT_EQ(tables.cg[0][2].type, 0);
    EXPECT_EQ(tables.cg[0][2].x, 0);
    EXPECT_EQ(tables.cg[0][2].time, 1000);
    // Track names stop at ten bytes and at the first comma. count=3 with no bgm2 line yields an
    // empty third name.
    EXPECT_EQ(tables.bgm, (std::vector<std::string>{"BGM01", "averylongt", ""}));
    ASSERT_EQ(tables.scenes.size(), 1u);
    EXPECT_EQ(tables.scenes[0].script, "scene01");
    EXPECT_EQ(tables.scenes[0].reference, "G_seen01");

    CKeyValueTable huge;
    // A huge count is clamped to kMaxEntries instead of sizing the list from the text.
    Parse(huge, "count=2000000000\r\n");
    ParseBgmTable(huge, tables);
    EXPECT_EQ(tables.bgm.size(), size_t(ExtrasTables::kMaxEntries));
}

TEST_F(ExtrasTablesTest, AMissingTableStopsStartUpWithItsName)
{
    // extra_mem.csv is absent, so LoadExtras must return 0 after one ERROR box whose text begins
    // with that file's name.
    Start({{"extra_cg.csv", "count=0\r\n"}, {"extra_bgm.csv", "count=0\r\n"}});
    ExtrasTables tables;
    EXPECT_EQ(LoadExtras(*archive, tables), 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "extra_mem.csv\x82\xcc\x83\x54\x83\x43\x83\x59\x8e\xe6\x93\xbe\x82\xaa\x8f\x6f\x97\x88\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42");  // "のサイズ取得が出来ませんでした。"
    EXPECT_EQ(host.boxes().shown()[0].caption, "ERROR");

    // With all three tables present loading succeeds, and the earlier contents of tables are
    // replaced by the new single entry.
    Start({{"extra_cg.csv", "count=1\r\ncg0=a\r\n"}, {"extra_bgm.csv", "count=0\r\n"}, {"extra_mem.csv", "count=0\r\n"}});
    EXPECT_EQ(LoadExtras(*archive, tables), 1);
    EXPECT_EQ(tables.cg.size(), 1u);
}

TEST_F(ExtrasTablesTest, AnEntryUnlocksByAnyOfItsPicturesAndScenesByAReferenceOfOne)
{
    Start({{"a.bmp", "x"}, {"b.bmp", "x"}, {"c.bmp", "x"}});
    SystemData system;
    const std::vector<CgImage> entry = {{"a"}, {"b"}, {"c"}};
    const std::vector<CgImage> missing = {{"gone"}};
    EXPECT_FALSE(IsCgUnlocked(entry, archive.get(), system));
    // seenPicture is indexed by the archive position of a picture; seeing one of the entry's three
    // is enough.
    system.seenPicture[size_t(archive->Find("b.bmp")->position)] = 1;
    EXPECT_TRUE(IsCgUnlocked(entry, archive.get(), system));
    // An entry whose picture is not in the archive stays locked.
    EXPECT_FALSE(IsCgUnlocked(missing, archive.get(), system));

    state->SetVariable("count", 1);
    // A reference that is the number 1, or a variable holding 1, unlocks the scene. An unknown
    // name stays locked, and so does a value of 2.
    EXPECT_TRUE(IsSceneUnlocked({"s", "1"}, *state));
    EXPECT_TRUE(IsSceneUnlocked({"s", "count"}, *state));
    EXPECT_FALSE(IsSceneUnlocked({"s", "nosuchname"}, *state));
    state->SetVariable("count", 2);
    EXPECT_FALSE(IsSceneUnlocked({"s", "count"}, *state));
}

}  // namespace
