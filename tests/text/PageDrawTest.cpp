/*
 * Checks how a laid-out text page is drawn onto a surface: which colour a glyph takes from the
 * speaker, read and default settings, the drop shadow, icon pictures scaled into their cells with
 * a colour key, and glyph records that cross the target being skipped. SetUp clears a page buffer.
 * Add fills that buffer. Draw renders the whole page into a new 200 x 60 target and returns one
 * pixel, so each Draw starts from an untouched surface. Every synthetic glyph is the same solid
 * block, so a test can probe a single pixel inside or beside it.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "game/text/PageDraw.h"
#include "game/text/PageText.h"
#include "tests/text/TextFixture.h"

namespace {

// Only index 2 has a picture, and any other index gets null. The icon test relies on this so that
// its unknown icon draws nothing.
class OneIcon : public IconPictures {
public:
    std::unique_ptr<CDirectDrawSurface> picture = MakeSurface(8888, 25, 25);
    OneIcon()
    {
        // Columns 0 to 19 stay red. The icon test later looks for scaled red pixels and checks
        // that the keyed band leaves the plane at 0.
        FillRaw(*picture, 0xFF0000);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
                if (x >= 20) SetRaw(*picture, x, y, 0x00FF00);  // the colour key: left out
    }
    const CDirectDrawSurface* IconPicture(int index) override { return index == 2 ? picture.get() : nullptr; }
};

class PageDrawTest : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        // Each glyph request returns the same 4 x 4 block. For the first glyph, whose cell starts
        // at (0, 9), pixel (1, 10) lies inside the block.
        fonts.SetAnyGlyph({"####", "####", "####", "####"});
        ClearPage(Page());
    }
    TextPage Page() { return TextPage(bytes.data()); }
    void Add(const std::string& text)
    {
        // The finder maps the key "star" to icon 2 and every other key to -1, which gives a cell
        // with no picture.
        AppendText(Page(), TextStyle{}, text, [](std::string_view key) { return key == "star" ? 2 : -1; }, nullptr);
    }
    uint32_t Draw(const PageLook& look, bool useReadColour, int x, int y)
    {
        // A new target on each call keeps pixels from the previous loop case out of the next
        // check. The mask on return drops the top byte so the result compares with 24-bit colours.
        target = Surface(8888, 200, 60);
        DrawPage(Page(), *target, 0, 0, useReadColour, look, renderer, &icons);
        return GetRaw(*target, x, y) & 0xFFFFFF;
    }

    std::array<uint8_t, text_page::kSize> bytes{};
    std::unique_ptr<CDirectDrawSurface> target;
    OneIcon icons;
    // This palette is indexed by speaker number. GlyphColourRules fills entry 1 to match the
    // speaker it sets on the page.
    std::array<uint32_t, 40> speakerColours{};
};

TEST_F(PageDrawTest, GlyphColourRules)
{
    Add("\x82\xa0");  // one glyph at (0, 9)
    Page().SetSpeaker("A", 1);
    // Entry 0x3020A0 is expected back as 0xA02030: the bytes reverse between the palette and the
    // drawn pixel.
    speakerColours[1] = 0x3020A0;  // red in the low byte
    // The cases set the priority. With nothing enabled the glyph is white. The read colour wins
    // only when it is enabled, the line is read and the caller asks for it. In that case readRgb
    // {0x10, 0x20, 0x30} reads back as 0x102030. Otherwise the speaker colour applies whenever it
    // is on.
    const struct {
        bool speakerOn, readOn, read, useRead;
        uint32_t rgb;
    } cases[] = {
        {false, false, false, false, 0xFFFFFF},
        {true, false, false, false, 0xA02030},
        {true, true, true, true, 0x102030},
        {true, true, true, false, 0xA02030},  // a choice page never takes the read colour
        {false, true, false, true, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        PageLook look;
        look.speakerColoursOn = c.speakerOn;
        look.speakerColours = &speakerColours;
        look.readColourOn = c.readOn;
        look.readRgb = {0x10, 0x20, 0x30};
        look.lineIsRead = c.read;
        // Streaming the four flags names the failing case.
        EXPECT_EQ(Draw(look, c.useRead, 1, 10), c.rgb) << c.speakerOn << c.readOn << c.read << c.useRead;
    }
}

TEST_F(PageDrawTest, ShadowSitsTwoPixelsDownRight)
{
    Add("\x82\xa0");
    PageLook look;
    look.shadow = true;
    Draw(look, false, 0, 0);
    EXPECT_EQ(GetRaw(*target, 1, 10) & 0xFFFFFF, 0xFFFFFFu);
    // The block's far corner (3, 12) moved two pixels each way lands at (5, 14). That pixel is
    // outside the white glyph, so black with an opaque plane there can only be shadow.
    EXPECT_EQ(GetRaw(*target, 5, 14) & 0xFFFFFF, 0u);
    EXPECT_EQ(AlphaAt(*target, 5, 14), 255);  // the shadow covers
}

TEST_F(PageDrawTest, IconsScaleAndGlyphsOutsideAreLeftOut)
{
    // This gives three records: "{star}" becomes icon 2, "{none}" a cell without a picture, then
    // the line feed. SetGlyph(3) therefore adds a fourth.
    Add("{star}{none}\n");
    // At x 195 with width 50, this cell runs past the 200-pixel target.
    Page().SetGlyph(3, GlyphRecord{{'x', 0, 0}, 9, 18, 195, 50});  // crosses the right edge
    Page().SetGlyphCount(4);
    Draw(PageLook{}, false, 0, 0);
    // 25 pixels scaled to the 18-pixel cell: the keyed columns 20 to 24 become 15 to 17.
    EXPECT_EQ(GetRaw(*target, 0, 9) & 0xFFFFFF, 0xFF0000u);
    // (14, 26) is the last red pixel: 18 rows from y 9 end at 26, and column 14 precedes the keyed
    // columns 15 to 17.
    EXPECT_EQ(GetRaw(*target, 14, 26) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(AlphaAt(*target, 14, 26), 255);
    // Plane 0 in the keyed band shows key pixels are skipped, not drawn black.
    EXPECT_EQ(AlphaAt(*target, 15, 9), 0);
    // The unknown icon, the line feed and the cut glyph draw nothing.
    EXPECT_EQ(ChangedPixels(*target), 15 * 18);
}

}  // namespace
