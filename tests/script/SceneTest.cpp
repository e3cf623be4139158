/*
 * Exercises the scene presenter through SceneFixture: draw order, placement and scaling,
 * committing the pending next scene to the current one with UpDate, effects, pool reference
 * counts, rebuilding from saved records, seen marks, weather and golden frames in two pixel
 * formats. Script lines edit only the next scene, and UpDate commits it, after which both scenes
 * share the same pool slots. The cases read context fields directly through LayerInt and Order,
 * and read pixels from the last picture the host was shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/base/LittleEndian.h"
#include "game/script/SceneLayers.h"
#include "tests/common/GoldenFrame.h"
#include "tests/script/SceneFixture.h"

using namespace script_layout;

namespace {
constexpr size_t kNext = nextScene.offset;
constexpr size_t kCurrent = currentScene.offset;

// Reads kSceneLayerCount order entries, 4 bytes apart from scene::order. Entry i is the layer
// drawn i-th, furthest first.
std::vector<int32_t> Order(const ScriptContext& context, size_t sceneOffset)
{
    std::vector<int32_t> order;
    for (int i = 0; i < kSceneLayerCount; ++i) order.push_back(context.Int(sceneOffset + scene::order + i * 4));
    return order;
}

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;
}  // namespace

TEST(SceneOrder, DefaultDepthsDrawCharactersInIndexOrderAfterTheBackground)
{
    SceneFixture f;
    f.Run({"<BgSet bg.bmp>", "<ChrSet 0,red.bmp>", "<ChrSet 1,blue.bmp>"});
    // By default the background comes first, then the characters in index order.
    EXPECT_EQ(Order(*f.context, kNext), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // Same place: character 1 is drawn last and covers character 0.
    f.Run("<UpDate>");
    // red.bmp and blue.bmp are both 100 x 50 at the origin, and the later one wins.
    EXPECT_EQ(f.ShownPixel(10, 10), kBlue);
}

TEST(SceneOrder, ChrSetPryPutsTheFirstListedInFrontAndHidesTheUnlisted)
{
    SceneFixture f;
    f.Run({"<ChrSet 0,red.bmp>", "<ChrSet 1,blue.bmp>", "<ChrSet 2,blue.bmp>", "<ChrSetXY 2,50,0>",
           "<ChrSetPry 2,0>"});
    // The first listed layer gets the smallest depth, and unlisted characters get -1, which hides
    // them.
    const int32_t depths[] = {2, -1, 1, -1, -1};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(f.LayerInt(kNext, n + 1, layer::depth), depths[n]) << n;
    // Background (100) first, then character 0 (2), then character 2 (1); the hidden ones
    // keep their index order at the end.
    EXPECT_EQ(Order(*f.context, kNext), (std::vector<int32_t>{0, 1, 3, 2, 4, 5}));
    f.Run("<UpDate Normal>");
    // Character 2 spans x 50 to 149, so column 149 is blue and column 150 is black again.
    EXPECT_EQ(f.ShownPixel(10, 10), kRed);    // character 1 (blue) is hidden
    EXPECT_EQ(f.ShownPixel(60, 10), kBlue);   // character 2 in front of character 0
    EXPECT_EQ(f.ShownPixel(149, 10), kBlue);
    EXPECT_EQ(f.ShownPixel(150, 10), kBlack);
}

TEST(SceneOrder, SortIsStableForEqualDepths)
{
    // A bare context is enough, since SortOrder reads only the depth fields.
    ScriptContext context;
    context.Reset();
    const int32_t depths[] = {5, 7, 5, 9, 7, 5};
    for (int i = 0; i < kSceneLayerCount; ++i) context.SetInt(SceneLayerOffset(kNext, i) + layer::depth, depths[i]);
    SortOrder(context, kNext);
    // Larger depths come first and equal depths keep index order: 9 is layer 3, the 7s are layers
    // 1 and 4, the 5s are layers 0, 2 and 5.
    EXPECT_EQ(Order(context, kNext), (std::vector<int32_t>{3, 1, 4, 0, 2, 5}));
}

TEST(SceneDrawing, ChrSetXYPlacesAndScalesFromTheTopLeftCorner)
{
    SceneFixture f;
    // An empty rate argument leaves the rate at 100.
    f.Run({"<ChrSet 0,red.bmp>", "<ChrSetXY 0,100,50,>"});
    EXPECT_EQ(f.LayerInt(kNext, 1, layer::rate), 100);
    // red.bmp is 100 x 50 without an alpha plane: scaled opaque, 40 x 20 at (100, 50).
    f.Run({"<ChrSetXY 0,100,50,40>", "<UpDate>"});
    EXPECT_EQ(f.LayerInt(kNext, 1, layer::rate), 40);
    EXPECT_EQ(f.ShownPixel(100, 50), kRed);
    EXPECT_EQ(f.ShownPixel(139, 69), kRed);
    EXPECT_EQ(f.ShownPixel(99, 50), kBlack);
    EXPECT_EQ(f.ShownPixel(100, 49), kBlack);
    EXPECT_EQ(f.ShownPixel(140, 60), kBlack);
    EXPECT_EQ(f.ShownPixel(120, 70), kBlack);
}

TEST(SceneDrawing, KeyedScalingKeepsTheTopLeftCornerAndHonoursAlpha)
{
    SceneFixture f;
    // chrA is a 200 x 300 ellipse: at 50 percent its 100 x 150 box starts at (100, 50).
    f.Run({"<ChrSet 0,chrA.bmp>", "<ChrSetXY 0,100,50,50>", "<UpDate>"});
    // The alpha-plane picture is drawn with mode 2, in contrast to the opaque red.bmp.
    EXPECT_EQ(f.LayerInt(kNext, 1, layer::mode), 2);
    // The box centre is (100 + 50, 50 + 75). Its last row is y 199, so 201 lies below it.
    EXPECT_NE(f.ShownPixel(150, 125), kBlack);  // centre
    EXPECT_EQ(f.ShownPixel(101, 51), kBlack);   // transparent corner of the box
    EXPECT_EQ(f.ShownPixel(150, 201), kBlack);  // below the box
}

TEST(SceneDrawing, BgSetXYShiftsEveryLayerCharactersIncluded)
{
    SceneFixture f;
    // A 100-pixel offset moves the character from x 300 to 200..299 and the 800-wide plain
    // background to 0..699.
    f.Run({"<BgSetColor 0,0,255>", "<ChrSet 0,red.bmp>", "<ChrSetXY 0,300,100>", "<BgSetXY 100,0>", "<UpDate>"});
    EXPECT_EQ(f.ShownPixel(200, 100), kRed);
    EXPECT_EQ(f.ShownPixel(299, 149), kRed);
    EXPECT_EQ(f.ShownPixel(300, 100), kBlue);
    // The plain background moved too: its right 100 columns are off screen, the rest black.
    EXPECT_EQ(f.ShownPixel(699, 0), kBlue);
    EXPECT_EQ(f.ShownPixel(700, 0), kBlack);
}

TEST(SceneCommit, UpDateSharesSlotsAndALaterBgSetLeavesTheCurrentSceneAlone)
{
    SceneFixture f;
    f.Run({"<BgSet red.bmp>", "<UpDate>"});
    // After UpDate both scenes point at one slot, so its count is 2.
    const int32_t redSlot = f.LayerInt(kCurrent, 0, layer::slot);
    EXPECT_EQ(f.LayerInt(kNext, 0, layer::slot), redSlot);
    EXPECT_EQ(f.RefCount(redSlot), 2);

    // The new BgSet releases the next scene's hold (count 1). The screen keeps red, while Preview
    // renders the pending blue.
    f.Run("<BgSet blue.bmp>");
    EXPECT_EQ(f.RefCount(redSlot), 1);
    EXPECT_EQ(f.LayerInt(kCurrent, 0, layer::slot), redSlot);
    EXPECT_EQ(f.ShownPixel(0, 0), kRed);  // the pending edit is not on the screen
    EXPECT_EQ(platform::PixelToRgb(f.scene->Preview().View(), 0, 0), kBlue);

    f.Run("<UpDate>");
    EXPECT_EQ(f.ShownPixel(0, 0), kBlue);
    // Committing drops the current scene's hold on red, so the count reaches 0.
    EXPECT_EQ(f.scene->Pool().GetRecord(redSlot)->refCount, 0);  // freed
}

TEST(SceneCommit, ImmediatePathsShowTheSceneAtOnceAndClearBusy)
{
    // Plain UpDate, Normal, a transition while skipping or effect skipping, or one the host cannot
    // start all show the scene at once with busy cleared. An event is logged only when
    // StartTransition was called.
    struct Case {
        const char* line;
        bool skipping, effectSkip, started;
    } cases[] = {
        {"<UpDate>", false, false, false},
        {"<UpDate Normal>", false, false, false},
        {"<UpDate Cross,500>", true, false, false},
        {"<UpDate Cross,500>", false, true, false},
        {"<UpDate Cross,500>", false, false, true},  // the host could not start it: at once
    };
    for (const Case& c : cases) {
        SceneFixture f;
        f.sceneHost.skipping = c.skipping;
        f.sceneHost.effectSkip = c.effectSkip;
        f.Run({"<BgSet red.bmp>", c.line});
        EXPECT_EQ(f.ShownPixel(0, 0), kRed) << c.line;
        EXPECT_FALSE(f.sceneHost.busy) << c.line;
        EXPECT_EQ(f.sceneHost.events.size(), c.started ? 1u : 0u) << c.line;
    }
}

TEST(SceneCommit, ARunningTransitionKeepsBusyAndAFailedInstantChangeDoesNot)
{
    SceneFixture f;
    f.sceneHost.transitionsStart = true;
    f.Run({"<BgSet red.bmp>", "<UpDate Cross,500>"});
    // A started transition leaves busy set, since it ends later.
    EXPECT_TRUE(f.sceneHost.busy);
    EXPECT_EQ(f.sceneHost.events, (std::vector<std::string>{"Transition Cross"}));

    f.sceneHost.transitionsStart = false;  // for example a pattern missing from its table
    // A failed InstantChange falls back to showing blue at once and clears busy.
    f.Run({"<BgSet blue.bmp>", "<UpDate InstantChange,none,1>"});
    EXPECT_FALSE(f.sceneHost.busy);
    EXPECT_EQ(f.ShownPixel(0, 0), kBlue);
}

TEST(SceneCommit, AFrameSequenceEndsOnItsLastPictureAsTheBackgroundAndMarksItsPicturesSeen)
{
    SceneFixture f;
    f.sceneHost.transitionsStart = true;
    f.sceneHost.sequence = {"blue.bmp", "red.bmp"};
    f.Run({"<BgSet bg.bmp>", "<ChrSet 0,chrB.bmp>", "<ChrSetXY 0,300,100>", "<UpDate>"});
    const int32_t oldBackground = f.LayerInt(kCurrent, 0, layer::slot);
    const int32_t character = f.LayerInt(kCurrent, 1, layer::slot);
    f.sceneHost.seen.clear();
    // The host hands back blue.bmp then red.bmp as the sequence's pictures.
    f.Run("<UpDate InstantChange,petals,1>");

    EXPECT_EQ(f.sceneHost.seen, (std::vector<uint32_t>{5, 4}));  // blue.bmp and red.bmp by archive position
    for (size_t sceneOffset : {kCurrent, kNext}) {
        // The background name lives in layer 0's field, so it reads red.bmp, the last picture, in
        // both scenes.
        EXPECT_EQ(f.context->Text(sceneOffset + layer::pictureName, kNameSize), "red.bmp");
        EXPECT_EQ(f.LayerInt(sceneOffset, 1, layer::slot), character);  // the characters stay
    }
    const int32_t background = f.LayerInt(kCurrent, 0, layer::slot);
    EXPECT_EQ(f.LayerInt(kNext, 0, layer::slot), background);
    // The new background slot is shared by both scenes, and the old background has no holders
    // left.
    EXPECT_EQ(f.RefCount(background), 2);
    EXPECT_EQ(f.RefCount(character), 2);
    EXPECT_EQ(f.RefCount(oldBackground), 0);
    EXPECT_EQ(f.ShownPixel(0, 0), kRed);  // what the scene shows after the sequence
    EXPECT_TRUE(f.sceneHost.busy);        // until the sequence ends
}

TEST(SceneEffect, ShowsThePendingSceneAndStartsTheEffectUnlessSkipping)
{
    for (const bool skipping : {false, true}) {
        SceneFixture f;
        f.sceneHost.skipping = skipping;
        // An effect shows the pending scene without committing it, and asks the host to start the
        // effect only when not skipping.
        f.Run({"<BgSet red.bmp>", "<Effect Shake,X,3>"});
        EXPECT_EQ(f.ShownPixel(0, 0), kRed) << skipping;
        EXPECT_EQ(f.sceneHost.events, skipping ? std::vector<std::string>{}
                                               : std::vector<std::string>{"Effect Shake"});
        // Nothing is committed: the current scene keeps its own background.
        EXPECT_NE(f.LayerInt(kCurrent, 0, layer::slot), f.LayerInt(kNext, 0, layer::slot));
    }
}

TEST(SceneCommit, ScrollEndsWithTheViewOffsetOfItsTarget)
{
    SceneFixture f;
    f.sceneHost.effectSkip = true;
    // With effectSkip the scroll completes at once, leaving the current view at its target (200,
    // 0), the same view as a plain BgSetXY 200,0.
    f.Run({"<BgSet bg.bmp>", "<UpDate Scroll,0,0,200,0,1000>"});
    EXPECT_EQ(f.context->Int(kCurrent + scene::viewX), 200);
    EXPECT_EQ(f.context->Int(kCurrent + scene::viewY), 0);
    EXPECT_EQ(f.context->Int(kNext + scene::viewX), 0);  // the pending scene keeps its own
    SceneFixture unshifted;
    unshifted.Run({"<BgSet bg.bmp>", "<BgSetXY 200,0>", "<UpDate>"});
    EXPECT_EQ(f.ShownPixel(10, 10), unshifted.ShownPixel(10, 10));
    EXPECT_FALSE(f.sceneHost.busy);
}

TEST(SceneLayersTest, ChrDelEmptiesLayersAndAFullPoolShowsNothing)
{
    SceneFixture f;
    // Character 3 is layer 4. ChrDel 0 sets layer 1's slot to -1 and releases its picture.
    f.Run({"<ChrSet 0,red.bmp>", "<ChrSet 3,red.bmp>"});
    const int32_t slot = f.LayerInt(kNext, 1, layer::slot);
    f.Run("<ChrDel 0>");
    EXPECT_EQ(f.LayerInt(kNext, 1, layer::slot), -1);
    EXPECT_EQ(f.scene->Pool().GetRecord(slot)->refCount, 0);
    EXPECT_EQ(f.context->Byte(kNext + kLayerSize + layer::fillRgb), 255);
    f.Run("<ChrDel ALL>");
    EXPECT_EQ(f.LayerInt(kNext, 4, layer::slot), -1);

    CPicturePool& pool = f.scene->Pool();
    // Plain 1 x 1 slots are created until CreatePlain returns -1. After that LoadPicture fails,
    // and ChrSet leaves the layer's slot at -1.
    while (pool.CreatePlain(1, 1, 0, 0, 0) != -1) {
    }
    EXPECT_EQ(pool.LoadPicture("red.bmp"), -1);
    f.Run("<ChrSet 0,red.bmp>");
    EXPECT_EQ(f.LayerInt(kNext, 1, layer::slot), -1);
}

TEST(ScenePool, RecordsRebuildEverySlotWithItsCount)
{
    SceneFixture f;
    // missing.bmp cannot be read but still takes a slot with a count of 1 and width 0.
    f.Run({"<BgSetColor 10,20,30>", "<ChrSet 0,chrA.bmp>", "<UpDate>", "<ChrSet 1,missing.bmp>"});
    f.scene->StorePool(*f.context);
    const uint8_t* records = f.context->Bytes(surfacePool.offset, surfacePool.size);
    const int32_t bgSlot = f.LayerInt(kCurrent, 0, layer::slot);
    // Records are kPoolRecordSize bytes per slot, with little-endian integer fields.
    const uint8_t* bg = records + size_t(bgSlot) * kPoolRecordSize;
    EXPECT_EQ(ReadLe32(bg + pool_record::refCount), 2u);
    // A BgSetColor slot is named kPlainName, keeps the colour with 30 as its third byte, and is
    // 800 wide.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bg + pool_record::name)), CPicturePool::kPlainName);
    EXPECT_EQ(bg[pool_record::rgb + 2], 30);
    EXPECT_EQ(ReadLe32(bg + pool_record::width), 800u);
    // A picture that cannot be read still holds its slot, with no size.
    const uint8_t* missing = records + size_t(f.LayerInt(kNext, 2, layer::slot)) * kPoolRecordSize;
    EXPECT_EQ(ReadLe32(missing + pool_record::refCount), 1u);
    EXPECT_EQ(ReadLe32(missing + pool_record::width), 0u);

    const uint32_t before = f.ShownPixel(400, 300);
    // After ClearPool, Rebuild restores every slot from the stored records. 0x0A141E is the colour
    // 10, 20, 30 set above.
    f.scene->Pool().ClearPool();
    f.scene->Rebuild(*f.context);
    EXPECT_EQ(f.RefCount(bgSlot), 2);
    EXPECT_EQ(f.scene->Pool().GetRecord(f.LayerInt(kCurrent, 1, layer::slot))->name, "chrA.bmp");
    EXPECT_EQ(f.ShownPixel(400, 300), before);
    EXPECT_EQ(f.ShownPixel(0, 0), 0x0A141Eu);
}

TEST(ScenePool, RecordsThatUnderstateSizesStillCannotPassThePoolsBudget)
{
    SceneFixture f;
    // Every slot names the 1000 x 600 background and claims it is 1 x 1.
    std::vector<uint8_t> records(surfacePool.size, 0);
    for (int slot = 0; slot < kPoolSlots; ++slot) {
        uint8_t* record = records.data() + size_t(slot) * kPoolRecordSize;
        WriteLe32(record + pool_record::refCount, 1);
        std::memcpy(record + pool_record::name, "bg.bmp", 6);
        WriteLe32(record + pool_record::width, 1);
        WriteLe32(record + pool_record::height, 1);
    }
    CPicturePool& pool = f.scene->Pool();
    pool.RebuildFromRecords(records.data());
    uint64_t pixels = 0;
    int filled = 0;
    for (int slot = 0; slot < kPoolSlots; ++slot) {
        EXPECT_EQ(pool.GetRecord(slot)->refCount, 1) << slot;
        const CDirectDrawSurface* surface = pool.Surface(slot);
        if (!surface->HasPixels()) continue;
        ++filled;
        pixels += uint64_t(surface->GetWidth()) * uint64_t(surface->GetHeight());
    }
    EXPECT_GE(filled, 10);
    EXPECT_LE(pixels, uint64_t{32} * 800 * 600);  // thirty-two screens
}

TEST(SceneSeen, BgSetAndChrSetMarkTheArchivePositionOfThePicture)
{
    SceneFixture f;
    f.Run({"<BgSet bg.bmp>", "<ChrSet 0,chrB.bmp>", "<ChrSet 1,nothere.bmp>", "<BgSetColor 1,2,3>"});
    // Only archive pictures are marked: bg.bmp at 0 and chrB.bmp at 2. The missing picture and the
    // plain colour add nothing.
    EXPECT_EQ(f.sceneHost.seen, (std::vector<uint32_t>{0, 2}));
}

TEST(SceneWeather, SettingsAreStoredForwardedAndRestartedAfterALoad)
{
    using What = WeatherChange::What;
    SceneFixture f;
    // There are eight changes: snow start, camera forwarded for three weathers, wind for two, snow
    // power and the leaf start. An empty picture argument stores the default name and 120
    // particles.
    f.Run({"<Snow ON,>", "<CameraPosition 1,2,3>", "<WindDirection 4,5,6>", "<SnowPow 7>", "<Leaf ON,30,2>"});
    const size_t w = weather.offset;
    EXPECT_EQ(f.context->Text(w + weather_field::snowPicture, kNameSize), "yuki.bmp");
    EXPECT_EQ(f.context->Int(w + weather_field::rainCamera + 8), 3);
    EXPECT_EQ(f.context->Int(w + weather_field::leafCamera), 1);
    EXPECT_EQ(f.context->Int(w + weather_field::rainWind + 4), 5);  // stored for rain too
    ASSERT_EQ(f.sceneHost.weather.size(), 1u + 3u + 2u + 1u + 1u);
    EXPECT_EQ(f.sceneHost.weather[0].what, What::Start);
    EXPECT_EQ(f.sceneHost.weather[0].particles, 120);
    for (size_t i = 4; i < 6; ++i) EXPECT_NE(f.sceneHost.weather[i].weather, Weather::Rain) << i;  // wind
    EXPECT_EQ(f.sceneHost.weather.back().leafType, 2);
    EXPECT_EQ(f.sceneHost.weather.back().threshold, 30);

    f.Run("<Rain OFF>");
    EXPECT_EQ(f.sceneHost.weather.back().what, What::Stop);
    f.sceneHost.weather.clear();
    // After Rain OFF, Rebuild restarts only the weathers stored as on: snow with power, camera and
    // wind, and leaf with camera and wind.
    f.scene->Rebuild(*f.context);
    std::vector<std::pair<What, Weather>> restarted;
    for (const WeatherChange& c : f.sceneHost.weather) restarted.push_back({c.what, c.weather});
    EXPECT_EQ(restarted, (std::vector<std::pair<What, Weather>>{{What::Start, Weather::Snow},
                                                                  {What::Power, Weather::Snow},
                                                                  {What::CameraPosition, Weather::Snow},
                                                                  {What::Wind, Weather::Snow},
                                                                  {What::Start, Weather::Leaf},
                                                                  {What::CameraPosition, Weather::Leaf},
                                                                  {What::Wind, Weather::Leaf}}));
}

// A background with a view offset, two characters at different depths and sizes (the
// front one scaled through its alpha plane), the overlay, then the same scene inverted.
class SceneReference : public ::testing::TestWithParam<int> {};

TEST_P(SceneReference, MatchesTheReferencePictures)
{
    const int format = GetParam();
    SceneFixture f(format);
    // ChrSetPry 0,1 puts the scaled alpha character 0 in front of the opaque board.
    f.Run({"<BgSet bg.bmp>", "<BgSetXY 100,0>", "<ChrSet 0,chrA.bmp>", "<ChrSetXY 0,250,100,60>",
           "<ChrSet 1,chrB.bmp>", "<ChrSetXY 1,300,200>", "<ChrSetPry 0,1>", "<KirroEffect ON,kira.bmp>", "<UpDate>"});
    const std::string suffix = std::to_string(format) + ".png";
    EXPECT_TRUE(MatchesGoldenFrame(f.sceneHost.shown->View(), GoldenFramePath("script/scene-overlay-" + suffix)));
    f.Run({"<KirroEffect OFF>", "<Reversal ON>", "<UpDate>"});
    EXPECT_TRUE(MatchesGoldenFrame(f.sceneHost.shown->View(), GoldenFramePath("script/scene-inverted-" + suffix)));
}

// Each format compares against its own reference pictures through the file-name suffix.
INSTANTIATE_TEST_SUITE_P(Formats, SceneReference, ::testing::Values(8888, 565));
