// The system data record: its byte layout and defaults, what a damaged image gives, and the
// speaker table from name.csv.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/base/LittleEndian.h"
#include "game/persist/SpeakerTable.h"
#include "game/persist/SystemData.h"

namespace {

// Returns a record after ApplySystemDataDefaults has filled it, the baseline that every test
// encodes or edits.
SystemData Defaults()
{
    SystemData record;
    ApplySystemDataDefaults(record);
    return record;
}

// Reads four bytes at offset as little-endian and reinterprets them as signed, so stored negatives
// such as -5 compare directly; offset + 4 must lie within bytes.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<int32_t>(ReadLe32(&bytes[offset]));
}

TEST(SystemDataTest, DefaultsLandAtTheirOffsets)
{
    const std::vector<uint8_t> bytes = EncodeSystemData(Defaults());
    // The last int field sits at 22872, so the image ends at 22872 + 4 = 22876 bytes.
    ASSERT_EQ(bytes.size(), 22876u);
    const struct {
        size_t offset;
        int32_t value;
    } ints[] = {{0, 0},      {4, 446},    {8, 324},    {32, 200},   {72, 1},     {76, 0},     {80, 1},
                {84, 0},     {92, 3},     {96, 0},     {100, 7},    {104, 7},    {108, 0},    {10676, 1},
                {10680, 0},  {10692, 160}, {10732, 1}, {10736, 0},  {10740, 1},  {10760, 0},  {22868, 1},
                {22872, 1}};
    // Each int is checked at its byte offset, and the streamed offset names the entry that fails.
    for (const auto& field : ints) EXPECT_EQ(IntAt(bytes, field.offset), field.value) << "offset " << field.offset;
    EXPECT_EQ(bytes[36], 0);
    // The font name starts at byte 37 and is read up to its terminator; byte 36 before it must be
    // zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[37])), "ＭＳ ゴシック");
    // Two four-byte fields at 88 and 112 are compared byte by byte, so the order of the bytes is
    // fixed as well as their values.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 88, bytes.begin() + 92)), (std::vector<uint8_t>{255, 255, 255, 0}));
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 112, bytes.begin() + 116)), (std::vector<uint8_t>{0, 255, 255, 0}));
}

TEST(SystemDataTest, EveryFieldRoundTripsAtItsOffset)
{
    SystemData record = Defaults();
    // The edits touch the first and last elements of the arrays, pinning both ends of each.
    record.speakerColour[0] = 0x00332211;
    std::strcpy(record.speakerName[39].data(), "last");
    record.seVolume = 40;
    record.allMute = 1;
    record.gameStarted = 1;
    record.seenPicture[1023] = 1;
    record.globalValue[0] = -5;
    record.globalValue[1999] = 123456;
    const std::vector<uint8_t> bytes = EncodeSystemData(record);
    EXPECT_EQ(IntAt(bytes, 116), 0x00332211);
    // Speaker names are 260-byte slots from byte 276, so name 39 starts at 276 + 39 × 260 = 10416,
    // and the 40 slots end at 10676, where the next default int lies.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[276 + 39 * 260])), "last");
    EXPECT_EQ(IntAt(bytes, 10696), 40);
    EXPECT_EQ(IntAt(bytes, 10728), 1);
    EXPECT_EQ(IntAt(bytes, 10768), 1);
    // seenPicture holds one int per entry from 10772: entry 1023 is at 10772 + 1023 × 4 = 14864,
    // and globalValue follows at 14868.
    EXPECT_EQ(IntAt(bytes, 14864), 1);
    EXPECT_EQ(IntAt(bytes, 14868), -5);
    // globalValue[1999] is at 14868 + 1999 × 4 = 22864, the int before the two trailing fields.
    EXPECT_EQ(IntAt(bytes, 22864), 123456);

    SystemData decoded;
    SystemDataRepairs repairs;
    // A valid image decodes with no repairs and encodes back to the very same bytes.
    ASSERT_TRUE(DecodeSystemData(bytes, decoded, repairs));
    EXPECT_TRUE(repairs.fields.empty());
    EXPECT_EQ(EncodeSystemData(decoded), bytes);
}

TEST(SystemDataTest, ShortAndLongImagesAreRefused)
{
    const std::vector<uint8_t> good = EncodeSystemData(Defaults());
    // One image is a byte short and one a byte long; only the exact size is accepted.
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>(good.begin(), good.end() - 1),
                                            [&] { auto b = good; b.push_back(0); return b; }()}) {
        SystemData record = Defaults();
        record.textSpeed = 9;
        SystemDataRepairs repairs;
        EXPECT_FALSE(DecodeSystemData(bad, record, repairs)) << bad.size();
        // A refused image leaves the target record untouched, so textSpeed keeps the 9 set before
        // the call.
        EXPECT_EQ(record.textSpeed, 9) << bad.size();
    }
}

TEST(SystemDataTest, AFieldOutOfRangeGetsItsDefaultAndTheOthersAreKept)
{
    SystemData kept = Defaults();
    kept.lastSaveNumber = 12;
    kept.seenPicture[0] = 1;
    kept.speakerColour[0] = 0x123456;
    // Every case starts from good; its non-default values show that a repair changes only the
    // damaged field.
    const std::vector<uint8_t> good = EncodeSystemData(kept);
    const struct {
        size_t offset;
        int32_t value;
        const char* field;
    } cases[] = {
        {0, 2, "fullScreen"}, {92, 11, "textSpeed"}, {10696, 101, "seVolume"}, {10752, 4, "saveSortKey"},
        {10684, 256, "windowRgb"}, {14860, -1, "seenPicture"}, {10772 + 8, 2, "seenPicture"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Overwrites one field with an out-of-range value; 14860 is seenPicture[1022] (10772 +
        // 1022 × 4) and 10780 is seenPicture[2], where -1 and 2 are both refused.
        WriteLe32(&bytes[c.offset], static_cast<uint32_t>(c.value));
        SystemData record;
        SystemDataRepairs repairs;
        ASSERT_TRUE(DecodeSystemData(bytes, record, repairs)) << c.field;
        // Exactly one repair is reported, named after the damaged field.
        EXPECT_EQ(repairs.fields, std::vector<std::string>{c.field}) << c.offset;
        // These number fields leave speakerTable false; only a damaged speaker name sets it.
        EXPECT_FALSE(repairs.speakerTable);
        // The mended record is the good one again.
        EXPECT_EQ(EncodeSystemData(record), good) << c.offset;
    }

    std::vector<uint8_t> names = good;
    // The font name runs from 37 up to the int at 72, so 35 'A's leave it without a terminator.
    std::memset(&names[37], 'A', 35);                  // font name
    // Fills slot 1 to its full 260 bytes, again leaving no terminator.
    std::memset(&names[276 + 260], 'B', 260);          // speaker name 1
    SystemData record;
    SystemDataRepairs repairs;
    ASSERT_TRUE(DecodeSystemData(names, record, repairs));
    // Repairs are listed in field order, font name before speaker name.
    EXPECT_EQ(repairs.fields, (std::vector<std::string>{"fontName", "speakerName"}));
    // The font name is reset to its default, while lastSaveNumber keeps the value from the image.
    EXPECT_TRUE(repairs.speakerTable);
    EXPECT_EQ(std::string(record.fontName.data()), std::string(Defaults().fontName.data()));
    EXPECT_EQ(record.lastSaveNumber, 12);
}

TEST(SpeakerTableTest, FillsColoursAndNamesFromTheLinesAfterTheHeader)
{
    SystemData record = Defaults();
    std::strcpy(record.speakerName[5].data(), "old");
    // The first line is skipped as a header; each following line gives r, g, b and then the name.
    LoadSpeakerTable("r,g,b,name\n255,128,1,Ann\r\n0,0,0,Bob\n", record);
    // Red goes in the low byte: 255 + 128 × 256 + 1 × 65536 = 98559.
    EXPECT_EQ(record.speakerColour[0], 255u + 128u * 256u + 1u * 65536u);
    EXPECT_EQ(std::string(record.speakerName[0].data()), "Ann\r");  // the CR stays part of the name
    EXPECT_EQ(std::string(record.speakerName[1].data()), "Bob");
    // Slots with no line in the file are emptied, so an earlier name does not survive a load.
    EXPECT_EQ(std::string(record.speakerName[5].data()), "");
}

TEST(SpeakerTableTest, TakesFortyLinesAndCutsLongNames)
{
    std::string csv = "header\n";
    // Writes 45 data lines, each with red equal to its index and the name n followed by the index.
    for (int k = 0; k < 45; ++k) csv += std::to_string(k) + ",0,0,n" + std::to_string(k) + "\n";
    // Replaces the two characters of "n0" with 300 'x's, a name longer than the 260-byte slot.
    csv.replace(csv.find("n0\n"), 2, std::string(300, 'x'));
    SystemData record = Defaults();
    LoadSpeakerTable(csv, record);
    // The name is cut to 259 characters, leaving room for the terminator.
    EXPECT_EQ(std::string(record.speakerName[0].data()), std::string(259, 'x'));
    // Slot 39 is filled from the fortieth data line, and its colour is that line's red value, 39.
    EXPECT_EQ(std::string(record.speakerName[39].data()), "n39");
    EXPECT_EQ(record.speakerColour[39], 39u);
}

}  // namespace
