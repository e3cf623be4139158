// A long session: a story that loops through scenes, a transition, weather, voices, music and
// a call, played for 100,000 frames of virtual time under random clicks, keys and wheel turns
// from a fixed seed. Whatever the game keeps must stay bounded: after the first minute the
// heap may grow by at most a tenth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/graphics/BitmapFile.h"
#include "tests/common/HeapInUse.h"
#include "tests/engine/GameRun.h"
#include "tests/engine/TestSounds.h"

namespace {

std::string SolidPicture(int w, int h, uint8_t b, uint8_t g, uint8_t r)
{
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    for (size_t i = 0; i < bgr.size(); i += 3) {
        bgr[i] = b;
        bgr[i + 1] = g;
        bgr[i + 2] = r;
    }
    const auto file = BitmapFile::Encode(w, h, bgr.data(), nullptr);
    return std::string(file.begin(), file.end());
}

const char kStory[] =
    "[top]\r\n<WinFrame ON>\r\n<WinDisplay ON>\r\n<SndPlay bgm01,theme.wav,loop>\r\n"
    "<BgSet bg.bmp>\r\n<UpDate Cross,300>\r\n"
    "【Ann】\r\n<SndPlay voice01,line.wav>\r\nA first page of text, long enough to wrap onto a second line of the "
    "message window.<KW><WinClear>\r\n"
    "<ChrSet 0,chr.bmp>\r\n<ChrSetXY 0,200,50>\r\n<UpDate>\r\n<Rain ON>\r\n"
    "【Ben】\r\n<SndPlay voice01,line.wav>\r\nA second page while it rains.<KW><WinClear>\r\n"
    "<Rain OFF>\r\n<Snow ON,>\r\n<BgSetColor 20,40,80>\r\n<UpDate>\r\n"
    "Snow on a plain background.<KW><WinClear>\r\n<Snow OFF>\r\n"
    "<JumpR scene>\r\n<ChrDel ALL>\r\n<UpDate>\r\n<Jump top>\r\n"
    "[scene]\r\n<SndPlay se01,line.wav>\r\n<ChrSet 1,chr.bmp>\r\n<UpDate>\r\nA called scene.<KW><WinClear>\r\n"
    "<Return>\r\n";

// A host whose window keeps no picture and whose sound device keeps nothing it mixed: the
// test host keeps both for tests to read, which would grow without end over a long run and
// hide what the game itself holds.
class SoakHost : public platform::HeadlessHost {
public:
    platform::Window& window() override { return window_; }
    void Forget() { clockedAudio().TakeOutput(); }

private:
    class BlindWindow : public platform::MemoryWindow {
    public:
        void Present(const platform::SurfaceView&, int, int, int, int) override {}
    };
    BlindWindow window_;
};

// What a player's hand does in one frame now and then: clicks and right clicks anywhere, the
// wheel, and the keys that page, skip, open the save, load and option screens, switch auto
// mode and replay voices. Never the keys that end the game or go back to the title.
class RandomHand {
public:
    explicit RandomHand(platform::HeadlessHost& host) : host_(host) {}

    void Frame()
    {
        if (pick_(random_) % 12 != 0) return;
        const LPARAM at = At(int(pick_(random_) % 800), int(pick_(random_) % 600));
        switch (pick_(random_) % 6) {
        case 0:
        case 1:
            Post(WM_MOUSEMOVE, 0, at);
            Post(WM_LBUTTONDOWN, MK_LBUTTON, at);
            Post(WM_LBUTTONUP, 0, at);
            break;
        case 2:
            Post(WM_RBUTTONDOWN, MK_RBUTTON, at);
            Post(WM_RBUTTONUP, 0, at);
            break;
        case 3:
            Post(WM_MOUSEWHEEL, WPARAM(uint16_t(int16_t(pick_(random_) % 2 ? 120 : -120))) << 16, at);
            break;
        default: {
            static constexpr WPARAM kKeys[] = {VK_RETURN, VK_SPACE, 'S', 'L', 'C', 'A', 'V', VK_PRIOR, VK_NEXT, VK_CONTROL};
            const WPARAM key = kKeys[pick_(random_) % std::size(kKeys)];
            Post(WM_KEYDOWN, key, 0);
            Post(WM_KEYUP, key, 0);
            break;
        }
        }
    }

private:
    void Post(UINT message, WPARAM wParam, LPARAM lParam) { host_.queue().Post(MSG{nullptr, message, wParam, lParam}); }

    platform::HeadlessHost& host_;
    std::mt19937 random_{20261217};
    std::uniform_int_distribution<uint32_t> pick_;
};

TEST(SoakTest, AHundredThousandFramesOfRandomInputKeepTheHeapWithinATenthOfTheFirstMinute)
{
    constexpr int kFrames = 100000;
    constexpr int kOneMinute = 30 * 60;
    SoakHost host;
    TestInstall install({{"main.txt", kStory}},
                        {{"bg.bmp", SolidPicture(800, 600, 90, 60, 30)},
                         {"chr.bmp", SolidPicture(200, 400, 40, 160, 220)},
                         {"yuki.bmp", SolidPicture(8, 8, 255, 255, 255)}},
                        {{"theme.wav", ConstantWave(300, 3)}}, {{"line.wav", ConstantWave(800, 1)}});
    CGameApp app;
    NewGameFromTitle newGame(host, app);
    RandomHand hand(host);
    ProbeTask probe;
    size_t atStart = 0;
    size_t afterOneMinute = 0;
    size_t highest = 0;
    size_t atEnd = 0;
    int storyFrames = 0;
    // Each time the story goes back to its top it has played every scene once more.
    int rounds = 0;
    int lastLine = 0;
    probe.onFrame = [&](int) {
        host.Forget();
        if (!newGame.storyFrame) return;
        ++storyFrames;
        hand.Frame();
        const int line = app.GetGameMain()->GetContext().LineIndex();
        if (line < lastLine && line <= 1) ++rounds;
        lastLine = line;
        const size_t heap = HeapInUse();
        if (storyFrames == 1) atStart = heap;
        if (storyFrames == kOneMinute) afterOneMinute = heap;
        if (storyFrames >= kOneMinute) highest = std::max(highest, heap);
        if (storyFrames == kFrames) {
            atEnd = heap;
            host.queue().PostQuit(0);
        }
    };
    ASSERT_TRUE(app.ReadInstallInfo());
    app.GetTaskList().Add(&newGame, NewGameFromTitle::kPriority);
    app.GetTaskList().Add(&probe, NewGameFromTitle::kPriority + 1);
    app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);

    ASSERT_EQ(storyFrames, kFrames);
    EXPECT_GE(rounds, 100) << "the story stood still";
    std::printf("%d rounds of the story; heap at the start %zu, after one minute %zu, highest after it %zu, at the "
                "end %zu bytes\n", rounds, atStart, afterOneMinute, highest, atEnd);
    EXPECT_LE(highest, afterOneMinute + afterOneMinute / 10);
}

}  // namespace
