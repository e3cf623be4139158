// A story whose scene commands draw for real: a picture archive of generated pictures, a
// display of the chosen format, the scene presenter and a host that records what the
// scene asks of the game-play task.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/graphics/BitmapFile.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CEffectTables.h"
#include "game/resources/CArchive.h"
#include "game/script/CGameState.h"
#include "game/script/CScenePresenter.h"
#include "game/script/CScriptInterpreter.h"
#include "game/script/SceneHost.h"
#include "game/script/ScriptContext.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/TempFolder.h"
#include "tests/doubles/RecordingPresent.h"
#include "tests/resources/ArchiveFixture.h"

// Scene host double. Tests set flags that decide skipping, effect skipping and whether transitions
// start. Calls are recorded in events, seen archive positions and weather changes.
class RecordingSceneHost : public SceneHost {
public:
    bool skipping = false;
    bool effectSkip = false;
    bool busy = false;
    bool transitionsStart = false;
    // The pictures a started frame sequence reports.
    std::vector<std::string> sequence;
    // ShownPixel reads through this pointer to the last picture passed to ShowScene, so it stays
    // null until the scene shows something.
    const CDirectDrawSurface* shown = nullptr;
    std::vector<std::string> events;
    std::vector<uint32_t> seen;
    std::vector<WeatherChange> weather;

    bool IsSkipping() const override { return skipping; }
    bool IsEffectSkip() const override { return effectSkip; }
    void SetBusy(bool on) override { busy = on; }
    void ShowScene(const CDirectDrawSurface& picture) override { shown = &picture; }
    void RequestRedraw() override {}
    void MarkPictureSeen(uint32_t position) override { seen.push_back(position); }
    // Records the kind on every call. Only when transitionsStart is set does it report success and
    // hand the preset sequence to a request that asks for frame-sequence pictures.
    bool StartTransition(const TransitionRequest& request) override
    {
        events.push_back("Transition " + std::string(request.kind));
        if (transitionsStart && request.sequencePictures) *request.sequencePictures = sequence;
        return transitionsStart;
    }
    // Effects always report started, so the scene treats them as running.
    bool StartEffect(const EffectRequest& request) override
    {
        events.push_back("Effect " + std::string(request.kind));
        return true;
    }
    void ChangeWeather(const WeatherChange& change) override { weather.push_back(change); }
};

// Hands scene commands to the scene and the rest to the recorder.
class SceneForwarding : public RecordingPresent {
public:
    CScenePresenter* scene = nullptr;
    // Routes by command id: scene commands reach the presenter, and everything else is recorded by
    // RecordingPresent.
    void Present(ScriptContext& context, const ScriptCommand& command) override
    {
        if (CScenePresenter::IsSceneCommand(command.id))
            scene->Present(context, command);
        else
            RecordingPresent::Present(context, command);
    }
};

namespace scene_pictures {

// Colour is three bytes per pixel in blue, green, red order, row by row. Alpha is one byte per
// pixel when present.
struct Picture {
    int width, height;
    std::vector<uint8_t> bgr;
    std::vector<uint8_t> alpha;  // empty: no alpha plane
};

inline std::string Encode(const Picture& p)
{
    // A null alpha pointer is passed when the picture has no alpha plane.
    const auto bytes = BitmapFile::Encode(p.width, p.height, p.bgr.data(), p.alpha.empty() ? nullptr : p.alpha.data());
    return std::string(bytes.begin(), bytes.end());
}

// A background wider than the screen, so a view offset shows another part of it.
inline Picture Background()
{
    // The picture is 1000 wide, so a BgSetXY offset brings other columns into the 800-wide view.
    Picture p{1000, 600, std::vector<uint8_t>(1000 * 600 * 3), {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = &p.bgr[(size_t(y) * p.width + x) * 3];
            // Blue alternates 96 and 160 in 40-pixel columns (x 40 gives 96 + 64 = 160). Green
            // rises with y and red with x, so shifted views differ.
            px[0] = uint8_t(96 + (x / 40 % 2) * 64);
            px[1] = uint8_t(y * 200 / 600);
            px[2] = uint8_t(x * 255 / 1000);
        }
    return p;
}

// A soft-edged ellipse in its alpha plane, striped colour inside.
inline Picture Ellipse(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    Picture p{width, height, std::vector<uint8_t>(size_t(width) * height * 3), std::vector<uint8_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // dx and dy map the pixel centre into -1..1 across the box, so d is 1 on the inscribed
            // ellipse.
            const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
            const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
            const double d = std::sqrt(dx * dx + dy * dy);
            // Alpha is 0 outside the ellipse and fully opaque up to d = 5/6, then falls off. At d
            // = 0.9, a = 0.6, which gives 153.
            const double a = d >= 1.0 ? 0.0 : std::min(1.0, (1.0 - d) * 6.0);
            const size_t i = size_t(y) * width + x;
            // Every other 16-row band is darker by 40 in red and by 20 in green and blue.
            const uint8_t shade = uint8_t(y / 16 % 2 ? 40 : 0);
            p.bgr[i * 3 + 0] = uint8_t(b - shade / 2);
            p.bgr[i * 3 + 1] = uint8_t(g - shade / 2);
            p.bgr[i * 3 + 2] = uint8_t(r - shade);
            p.alpha[i] = uint8_t(std::lround(a * 255.0));
        }
    return p;
}

// An opaque picture without alpha plane: a frame around a checked inside.
inline Picture Board(int width, int height)
{
    Picture p{width, height, std::vector<uint8_t>(size_t(width) * height * 3), {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p.bgr[(size_t(y) * width + x) * 3];
            // A 6-pixel border on each side is drawn as the frame.
            const bool frame = x < 6 || y < 6 || x >= width - 6 || y >= height - 6;
            const bool check = (x / 10 + y / 10) % 2 == 0;
            px[0] = frame ? 20 : check ? 230 : 60;
            px[1] = frame ? 20 : check ? 200 : 90;
            px[2] = frame ? 20 : check ? 40 : 180;
        }
    return p;
}

// The overlay: pure green (left out) except for bright diagonal bands.
inline Picture Overlay()
{
    Picture p{800, 600, std::vector<uint8_t>(800 * 600 * 3), {}};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            uint8_t* px = &p.bgr[(size_t(y) * 800 + x) * 3];
            // One diagonal band in three, by (x + y) / 50 mod 3, is coloured; the rest is pure
            // green.
            const bool band = (x + y) / 50 % 3 == 0;
            px[0] = band ? 160 : 0;
            px[1] = band ? 120 : 255;
            px[2] = band ? 200 : 0;
        }
    return p;
}

// One colour, opaque, no alpha plane.
inline Picture Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    Picture p{width, height, std::vector<uint8_t>(size_t(width) * height * 3), {}};
    for (size_t i = 0; i < p.bgr.size(); i += 3) {
        p.bgr[i] = b;
        p.bgr[i + 1] = g;
        p.bgr[i + 2] = r;
    }
    return p;
}

}  // namespace scene_pictures

struct SceneFixture {
    // The same key builds Pict.arc and is set on the archive that reads it.
    static constexpr const char* kKey = "KEY";

    platform::HeadlessHost host;
    TempFolder folder;
    CArchive pictures;
    CDirectDrawManager display;
    std::unique_ptr<CGameState> state = std::make_unique<CGameState>();
    std::unique_ptr<ScriptContext> context = std::make_unique<ScriptContext>();
    RecordingSceneHost sceneHost;
    SceneForwarding present;
    CScriptInterpreter interpreter{*state, present, present};
    std::unique_ptr<CScenePresenter> scene;

    explicit SceneFixture(int format = 8888)
    {
        using namespace scene_pictures;
        // The effect tables are global: the first fixture builds them at the presenter's size, and
        // later fixtures reuse them.
        if (!g_effectTables.IsBuilt()) g_effectTables.Build(CScenePresenter::kWidth, CScenePresenter::kHeight);
        // Entry order fixes the archive positions the seen marks report: bg.bmp 0, chrA.bmp 1,
        // chrB.bmp 2, kira.bmp 3, red.bmp 4, blue.bmp 5.
        folder.Write("Pict.arc", BuildStoredArchive({{"bg.bmp", Encode(Background())},
                                                     {"chrA.bmp", Encode(Ellipse(200, 300, 230, 150, 120))},
                                                     {"chrB.bmp", Encode(Board(160, 200))},
                                                     {"kira.bmp", Encode(Overlay())},
                                                     {"red.bmp", Encode(Solid(100, 50, 255, 0, 0))},
                                                     {"blue.bmp", Encode(Solid(100, 50, 0, 0, 255))}},
                                                    kKey));
        pictures.SetKey(kKey);
        // Open is expected to return 1 for the archive just written.
        EXPECT_EQ(pictures.Open(folder.Engine("Pict.arc").c_str()), 1);
        display.SetFormat(format);
        display.SetArchive(&pictures);
        // The presenter is made after the display has its format and archive, then linked into the
        // forwarder so scene commands reach it.
        scene = std::make_unique<CScenePresenter>(*state, display, sceneHost);
        present.scene = scene.get();
        EXPECT_EQ(scene->Init(nullptr, nullptr), 0);
        state->SetReadStatus(&present);
        // The context is reset before StartStory, so the story begins from cleared fields.
        context->Reset();
        scene->StartStory(*context);
    }

    // Interprets and presents one line.
    void Run(const std::string& line)
    {
        // Interpret parses the line into the context, and Present then passes the command on,
        // scene commands going to the presenter.
        interpreter.Interpret(*context, line);
        interpreter.Present(*context);
    }
    void Run(std::initializer_list<std::string> lines)
    {
        for (const std::string& line : lines) Run(line);
    }

    int32_t NextInt(size_t field) const { return context->Int(script_layout::nextScene.offset + field); }
    int32_t LayerInt(size_t sceneOffset, int layerIndex, size_t field) const
    {
        // Layers lie kLayerSize apart from the scene's offset, with the background as layer 0. For
        // example, character 0's field is at sceneOffset + kLayerSize + field.
        return context->Int(sceneOffset + layerIndex * script_layout::kLayerSize + field);
    }
    // The shown picture's pixel as 0xRRGGBB.
    uint32_t ShownPixel(int x, int y) const { return platform::PixelToRgb(sceneHost.shown->View(), x, y); }
    // The reference count is how many scene layers hold the slot.
    int RefCount(int slot) const { return scene->Pool().GetRecord(slot)->refCount; }
};
