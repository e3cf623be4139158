/*
 * Checks the loaders for script variable definitions and for the icon, mask and name-plate lists,
 * all read from CSV text with CRLF line ends. The variable tests cover how text resolves to a
 * value, clamping on write, which variables survive Reset, duplicate names, and the caps on slots
 * and name length. The table tests cover lookups and where each list stops.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/script/ScriptTables.h"
#include "game/script/VariableStore.h"

namespace {

// Columns are name, initial value, minimum and maximum. The first line is a header and the blank
// line is skipped, leaving three slots.
const char kNumCsv[] =
    "name,initial,min,max\r\n"
    "Foo,5,0,100\r\n"
    "\r\n"
    "Neg,-1,-10,10\r\n"
    "G_Clear,0,0,1\r\n";

TEST(VariableStore, DefinitionsSkipHeaderAndBlankLines)
{
    VariableStore store;
    store.LoadDefinitions(kNumCsv);
    EXPECT_EQ(store.Count(), 3);
    EXPECT_EQ(store.Slot(0).name, "Foo");
    EXPECT_EQ(store.Slot(1).name, "Neg");
    EXPECT_EQ(store.Slot(2).maximum, 1);
}

TEST(VariableStore, ResolveValue)
{
    VariableStore store;
    store.LoadDefinitions(kNumCsv);
    // Text starting with an integer gives that integer, ignoring leading spaces and trailing
    // characters ("  12abc" gives 12). Other text is looked up as a variable name, with case kept.
    // Empty or unknown text gives -1, and a number beyond the int32 range is clamped to
    // 2147483647.
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"0", 0}, {"", -1}, {"-7", -7}, {"3x", 3}, {"  12abc", 12}, {"Foo", 5}, {"foo", -1},
        {"Neg", -1},  // holds -1: read as if missing, then "Neg" is not a number
        {"あ", -1}, {"00", 0}, {"x0", -1}, {"99999999999", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(store.ResolveValue(c.text), c.expected) << '"' << c.text << '"';
}

TEST(VariableStore, SetClampsAndIgnoresUnknownNames)
{
    VariableStore store;
    store.LoadDefinitions(kNumCsv);
    // Writes are clamped to the definition's range: 150 becomes the maximum 100, and -5 becomes
    // the minimum 0.
    store.Set("Foo", 150);
    EXPECT_EQ(store.Get("Foo"), 100);
    store.Set("Foo", -5);
    EXPECT_EQ(store.Get("Foo"), 0);
    // An unknown name is ignored on write and reads back as -1.
    store.Set("Nobody", 3);
    EXPECT_EQ(store.Get("Nobody"), -1);
    store.SetSlot(0, 42);
    EXPECT_EQ(store.Get("Foo"), 42);
    store.SetSlot(2000, 1);  // outside: ignored
    store.SetSlot(-1, 1);
}

TEST(VariableStore, ResetKeepsGlobals)
{
    VariableStore store;
    // Both G_Clear and g_lower keep their values through Reset, while Flag returns to its initial
    // 0.
    store.LoadDefinitions("h\r\nG_Clear,0,0,1\r\ng_lower,0,0,1\r\nFlag,0,0,1\r\n");
    for (const char* name : {"G_Clear", "g_lower", "Flag"}) store.Set(name, 1);
    store.Reset();
    EXPECT_EQ(store.Get("G_Clear"), 1);
    EXPECT_EQ(store.Get("g_lower"), 1);
    EXPECT_EQ(store.Get("Flag"), 0);
}

TEST(VariableStore, DuplicateNamesUseTheLastSlot)
{
    VariableStore store;
    store.LoadDefinitions("h\r\nA,1,0,9\r\nA,2,0,9\r\n");
    // Lookup by name finds the later slot, for reads and writes alike; the earlier slot keeps its
    // initial 1.
    EXPECT_EQ(store.Get("A"), 2);
    store.Set("A", 7);
    EXPECT_EQ(store.Slot(0).value, 1);
    EXPECT_EQ(store.Slot(1).value, 7);
}

TEST(VariableStore, HostileDefinitionsStayBounded)
{
    std::string csv = "h\r\n";
    // 5000 definitions run against the slot cap: V1999 is kept and V2000 is not, so the cap falls
    // right after the 2000th definition.
    for (int i = 0; i < 5000; ++i) csv += "V" + std::to_string(i) + ",1,0,9\r\n";
    csv += "missing\r\nlong_name_beyond_nineteen_bytes";  // missing fields, no line end
    VariableStore store;
    store.LoadDefinitions(csv);
    EXPECT_EQ(store.Count(), VariableStore::kSlotCount);
    EXPECT_EQ(store.Get("V1999"), 1);
    EXPECT_EQ(store.Get("V2000"), -1);

    // Loading again replaces the earlier definitions, so the count is 2.
    store.LoadDefinitions("h\r\nmissing\r\nlong_name_beyond_nineteen_bytes");
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(store.Slot(0).name, "missing\r");  // the name runs to ',' or LF
    // The missing fields leave the maximum at 0, and the long name is cut to kMaxNameBytes.
    EXPECT_EQ(store.Slot(0).maximum, 0);
    EXPECT_EQ(store.Slot(1).name.size(), VariableStore::kMaxNameBytes);
}

TEST(ScriptTables, IconList)
{
    ScriptTables tables;
    // The header row is skipped and row indexes count from 0. The empty key in the third row ends
    // the list for lookups.
    tables.LoadIconList("no,key,file\r\n1,star,star.bmp\r\n2,ハート,heart.bmp\r\n3,,gap.bmp\r\n4,late,late.bmp\r\n");
    EXPECT_EQ(tables.FindIcon("star"), 0);
    EXPECT_EQ(tables.FindIcon("ハート"), 1);
    EXPECT_EQ(tables.FindIcon("late"), -1);  // the scan stops at the empty key
    EXPECT_EQ(tables.GetIconFile(1).value(), "heart.bmp");
    // Index 2, the empty-key row, gives no file, and so does an index past the end.
    EXPECT_FALSE(tables.GetIconFile(2));
    EXPECT_FALSE(tables.GetIconFile(99));

    std::string many = "h\r\n";
    for (int i = 0; i < 300; ++i) many += "x,k" + std::to_string(i) + ",f\r\n";
    // Reloading with 300 rows keeps at most kMaxIcons entries.
    tables.LoadIconList(many);
    EXPECT_EQ(tables.Icons().size(), ScriptTables::kMaxIcons);
}

TEST(ScriptTables, MaskListStopsAtShortLine)
{
    ScriptTables tables;
    // This list has no header, and the blank line ends it, so only two masks are read.
    tables.LoadMaskList("bg01.bmp,bg01m.bmp\r\nbg02.bmp,bg02m.bmp\r\n\r\nbg03.bmp,bg03m.bmp\r\n");
    EXPECT_EQ(tables.Masks().size(), 2u);
    EXPECT_EQ(tables.FindMask("bg02.bmp").value(), "bg02m.bmp");
    EXPECT_FALSE(tables.FindMask("bg03.bmp"));
}

TEST(ScriptTables, NamePlates)
{
    ScriptTables tables;
    // Rows are name, x and y. The lookup returns the matching row's position, or nothing for an
    // unknown name.
    tables.LoadNamePlateList("ミナ,0,282\r\nレオ,136,282\r\n");
    const auto plate = tables.FindNamePlate("レオ");
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->x, 136);
    EXPECT_EQ(plate->y, 282);
    EXPECT_FALSE(tables.FindNamePlate("誰か"));
}

}  // namespace
