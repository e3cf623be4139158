// Frame sequences from "InstantChange.csv": each picture until its time, repeats that run
// one picture a frame, endless runs ended by a skip, and the boxes of a bad definition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/effects/CInstantChangeEffect.h"
#include "game/graphics/BitmapFile.h"
#include "game/resources/CArchive.h"
#include "tests/common/TempFolder.h"
#include "tests/effects/TransitionFixture.h"
#include "tests/resources/ArchiveFixture.h"

namespace {

// Each picture is exactly the screen's size, so every drawn picture covers the whole of dest.
constexpr int kW = 200, kH = 150;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
// One key encodes both archives and is given to both readers before they open them.
constexpr const char* kKey = "KEY";

// This builds a bitmap of the screen's size in one colour and returns its file bytes as a string,
// ready to be stored in an archive.
std::string SolidPicture(uint32_t rgb)
{
    std::vector<uint8_t> bgr(size_t(kW) * kH * 3);
    // The bytes go blue, green, then red per pixel. Blue is the low byte of the 0xRRGGBB value.
    for (size_t i = 0; i < bgr.size(); i += 3) bgr[i] = uint8_t(rgb), bgr[i + 1] = uint8_t(rgb >> 8), bgr[i + 2] = uint8_t(rgb >> 16);
    const auto bytes = BitmapFile::Encode(kW, kH, bgr.data(), nullptr);
    return std::string(bytes.begin(), bytes.end());
}

// Here flash times its three pictures at 100, 250 and 400 ms, and its first entry has spaces
// around both fields. The gap sequence declares three pictures but has no entry 1. The lost
// sequence names a picture the archive lacks. The empty sequence declares none, and untimed gives
// a picture without a time.
const char* const kTable =
    "// sequences of the tests\r\n"
    "flash_枚数=3\r\nflash_0 = p0.bmp , 100\r\nflash_1=p1.bmp,250\r\nflash_2=p2.bmp,400\r\n"
    "gap_枚数=3\r\ngap_0=p0.bmp,100\r\ngap_2=p2.bmp,400\r\n"
    "lost_枚数=2\r\nlost_0=p0.bmp,100\r\nlost_1=none.bmp,200\r\n"
    "empty_枚数=0\r\n"
    "untimed_枚数=1\r\nuntimed_0=p1.bmp\r\n";

struct SequenceFixture : TransitionFixture {
    TempFolder folder;
    CArchive pictures, scripts;
    // This refers to the fixture's own instance, so the waiter, the listeners and the screen all
    // see the same effect.
    CInstantChangeEffect& effect = transitions.instantChange;

    // Passing a null table builds a script archive that holds only other.csv, so InstantChange.csv
    // cannot be found in it.
    explicit SequenceFixture(const char* table = kTable) : TransitionFixture(8888, kW, kH)
    {
        folder.Write("Pict.arc", BuildStoredArchive({{"p0.bmp", SolidPicture(kRed)},
                                                     {"p1.bmp", SolidPicture(kGreen)},
                                                     {"p2.bmp", SolidPicture(kBlue)}},
                                                    kKey));
        folder.Write("Script.arc", BuildStoredArchive(table ? std::vector<std::pair<std::string, std::string>>{{"InstantChange.csv", table}}
                                                            : std::vector<std::pair<std::string, std::string>>{{"other.csv", "a=1\r\n"}},
                                                      kKey));
        // The key has to be set before Open, or the archives cannot be read.
        for (CArchive* archive : {&pictures, &scripts}) archive->SetKey(kKey);
        EXPECT_EQ(pictures.Open(folder.Engine("Pict.arc").c_str()), 1);
        EXPECT_EQ(scripts.Open(folder.Engine("Script.arc").c_str()), 1);
        // The effect loads its pictures by name through the display, which reads them from this
        // archive.
        display.SetArchive(&pictures);
    }

    // The script's way: started, then the waiter waits for it.
    int Start(const char* name, int loops)
    {
        const int started = effect.Start(&dest, name, loops);
        // The waiter is attached only on success, so a refused start leaves nothing registered.
        if (started) WaitFor(effect);
        return started;
    }
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        // Only the text of each box is kept. Tests that check the caption read host.boxes()
        // directly.
        for (const auto& box : host.boxes().shown()) texts.push_back(box.text);
        return texts;
    }
};

TEST(InstantChange, EachPictureStaysUntilItsTimeAndRepeatsFollowOneAFrame)
{
    struct Step {
        uint32_t ms;
        uint32_t shown;
        bool running;
    };
    struct Case {
        int loops;
        std::vector<Step> steps;
    };
    // With two loops, the second pass shows one picture per frame after the first pass ends at 400
    // ms: green at 434, blue at 467, and the run has ended by the frame at 500.
    const Case cases[] = {
        {1, {{100, kRed, true}, {101, kGreen, true}, {250, kGreen, true}, {251, kBlue, true}, {400, kBlue, true},
             {401, kBlue, false}}},
        {2, {{101, kGreen, true}, {251, kBlue, true}, {401, kBlue, true}, {434, kGreen, true}, {467, kBlue, true}, {500, kBlue, false}}},
    };
    for (const Case& c : cases) {
        SequenceFixture f;
        ASSERT_EQ(f.effect.LoadTable(f.scripts), 1);
        ASSERT_EQ(f.Start("flash", c.loops), 1);
        // Start draws the first picture at once, before any frame runs.
        EXPECT_EQ(f.Pixel(0, 0), kRed) << "the first picture at once";
        EXPECT_EQ(f.busy, 1);
        EXPECT_EQ(f.effect.PictureNames(), (std::vector<std::string>{"p0.bmp", "p1.bmp", "p2.bmp"}));
        for (const Step& step : c.steps) {
            f.FrameAt(step.ms);
            // Reading the far corner checks that each picture covers the whole screen.
            EXPECT_EQ(f.Pixel(kW - 1, kH - 1), step.shown) << "loops " << c.loops << " at " << step.ms;
            EXPECT_EQ(f.effect.IsRunning() != 0, step.running) << "loops " << c.loops << " at " << step.ms;
        }
        EXPECT_TRUE(f.Ended(f.effect));
    }
}

TEST(InstantChange, EndlessRunsEndOnASkipWithTheLastPicture)
{
    // Both a loop count of zero and a negative count run without end.
    for (const int loops : {0, -3}) {
        for (const UINT skip : {UINT(WM_LBUTTONUP), UINT(WM_KEYUP)}) {
            SequenceFixture f;
            f.effect.LoadTable(f.scripts);
            ASSERT_EQ(f.Start("flash", loops), 1);
            // Frames arrive every 33 ms for five seconds, well past the 400 ms of a single pass.
            for (uint32_t t = 0; t <= 5000; t += 33) f.FrameAt(t);
            EXPECT_TRUE(f.effect.IsRunning()) << loops;
            // Both a mouse-button release and a key release count as a skip.
            f.Send(skip, VK_RETURN);
            f.FrameAt(5033);
            EXPECT_TRUE(f.Ended(f.effect)) << loops;
            EXPECT_EQ(f.Pixel(0, 0), kBlue) << loops;
        }
    }
    // A picture without a time gives way at the first frame.
    SequenceFixture f;
    f.effect.LoadTable(f.scripts);
    ASSERT_EQ(f.Start("untimed", 1), 1);
    f.FrameAt(1);
    EXPECT_TRUE(f.Ended(f.effect));
    EXPECT_EQ(f.Pixel(0, 0), kGreen);
}

TEST(InstantChange, ABadDefinitionGivesItsBoxAndStartsNothing)
{
    // The message is compared word for word, followed by a two-digit code.
    const std::string prefix = "InstantChange.csvの定義に誤りがあります。0ｘ";
    struct Case {
        const char* name;
        const char* code;
    };
    // An unknown sequence and an empty one both give code 00. A missing entry gives 02, and a
    // picture the archive lacks gives 01.
    for (const Case& c : {Case{"nosuch", "00"}, Case{"empty", "00"}, Case{"gap", "02"}, Case{"lost", "01"}}) {
        SequenceFixture f;
        f.effect.LoadTable(f.scripts);
        EXPECT_EQ(f.Start(c.name, 1), 0) << c.name;
        EXPECT_EQ(f.Boxes(), std::vector<std::string>{prefix + c.code}) << c.name;
        EXPECT_EQ(f.host.boxes().shown().front().caption, "ERROR");
        EXPECT_FALSE(f.effect.IsRunning()) << c.name;
        EXPECT_EQ(f.busy, 0) << c.name;
        // 0x808080 is the screen's starting grey. A failed start draws nothing over it.
        EXPECT_EQ(f.Pixel(0, 0), 0x808080u) << c.name << ": the screen is left as it was";
        // A good sequence still starts afterwards.
        EXPECT_EQ(f.Start("flash", 1), 1) << c.name;
    }
    // Without a table every sequence fails as undefined.
    SequenceFixture f(nullptr);
    // LoadTable returns 0 when the file is absent. Its box stays listed ahead of the one that
    // Start adds afterwards.
    EXPECT_EQ(f.effect.LoadTable(f.scripts), 0);
    EXPECT_EQ(f.Start("flash", 1), 0);
    EXPECT_EQ(f.Boxes(), (std::vector<std::string>{"InstantChange.csvのサイズ取得が出来ませんでした。", prefix + "00"}));
}

}  // namespace
