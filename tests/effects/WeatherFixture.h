// Weather effects as the game runs them: the application's task list, the headless back
// end's virtual clock, a picture archive with the snow and leaf sprites, a screen that a
// plain scene is laid on before every frame, a depth mask, and the random numbers seeded.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/CTaskList.h"
#include "game/effects/CFallingLeaf.h"
#include "game/effects/CLeafEffect.h"
#include "game/effects/WeatherSet.h"
#include "game/graphics/BitmapFile.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/CEffectTables.h"
#include "game/resources/CArchive.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/TempFolder.h"
#include "tests/resources/ArchiveFixture.h"

namespace weather_pictures {

inline std::string Encode(int width, int height, const std::vector<uint8_t>& bgr)
{
    const auto bytes = BitmapFile::Encode(width, height, bgr.data(), nullptr);
    return std::string(bytes.begin(), bytes.end());
}

// The flake: a soft white disc on black, which adds nothing.
inline std::string Flake()
{
    constexpr int kSide = 16;
    std::vector<uint8_t> bgr(kSide * kSide * 3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double d = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0) / (kSide / 2.0);
            const uint8_t v = uint8_t(d >= 1.0 ? 0 : std::lround(255 * (1.0 - d * d)));
            for (int c = 0; c < 3; ++c) bgr[size_t(y * kSide + x) * 3 + c] = v;
        }
    return Encode(kSide, kSide, bgr);
}

// A leaf sheet: every cell an ellipse of the kind's colour on the colour key, with a vein
// that turns from cell to cell.
inline std::string Sheet(int sprite)
{
    const LeafSheet sheet = CFallingLeaf::SheetOf(sprite);
    static constexpr uint8_t kColours[3][3] = {{200, 170, 250}, {60, 190, 70}, {40, 110, 170}};  // BGR
    const uint8_t* colour = kColours[sprite / CLeafEffect::kSheetsPerKind];
    const int width = sheet.cellWidth * sheet.frames, height = sheet.cellHeight;
    std::vector<uint8_t> bgr(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int frame = x / sheet.cellWidth, cx = x % sheet.cellWidth;
            const double dx = (cx + 0.5 - sheet.cellWidth / 2.0) / (sheet.cellWidth / 2.0);
            const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
            const double turn = frame * 3.14159 / sheet.frames;
            const bool inside = dx * dx + dy * dy < 0.8;
            const bool vein = std::abs(dx * std::sin(turn) - dy * std::cos(turn)) < 0.12;
            uint8_t* p = &bgr[(size_t(y) * width + x) * 3];
            if (!inside) {
                p[0] = 0, p[1] = 255, p[2] = 0;
            } else {
                for (int c = 0; c < 3; ++c) p[c] = vein ? uint8_t(colour[c] / 2) : colour[c];
            }
        }
    return Encode(width, height, bgr);
}

inline const char* kSheetNames[CLeafEffect::kSprites] = {
    "sakura00.bmp", "sakura01.bmp", "sakura02.bmp", "midoriha00.bmp", "midoriha01.bmp",
    "midoriha02.bmp", "chaha00.bmp", "chaha01.bmp", "chaha02.bmp"};

}  // namespace weather_pictures

struct WeatherFixture {
    static constexpr const char* kKey = "KEY";
    static constexpr uint32_t kScene = 0x203048;
    static constexpr uint32_t kStart = 5000;

    platform::HeadlessHost host;
    TempFolder folder;
    CArchive pictures;
    CDirectDrawManager display;
    CTaskList tasks;
    int busy = 0;
    int width, height;
    WeatherSet weather;
    CDirectDrawSurface screen, scene, mask;
    uint32_t now = kStart;

    explicit WeatherFixture(int format = 8888, int w = 320, int h = 240)
        : width(w), height(h), weather(tasks, display, busy, w, h)
    {
        if (!g_effectTables.IsBuilt()) g_effectTables.Build(800, 600);
        std::vector<std::pair<std::string, std::string>> files = {{"yuki.bmp", weather_pictures::Flake()}};
        for (int k = 0; k < CLeafEffect::kSprites; ++k)
            files.emplace_back(weather_pictures::kSheetNames[k], weather_pictures::Sheet(k));
        folder.Write("Pict.arc", BuildStoredArchive(files, kKey));
        pictures.SetKey(kKey);
        EXPECT_EQ(pictures.Open(folder.Engine("Pict.arc").c_str()), 1);
        display.SetFormat(format);
        display.SetArchive(&pictures);
        for (CDirectDrawSurface* s : {&screen, &scene, &mask}) EXPECT_EQ(display.CreateSurface(s, w, h, 0x800), 0);
        Fill(scene, kScene);
        Fill(screen, kScene);
        weather.random.Seed(7);
        host.virtualClock().Set(now);
    }

    static void Fill(CDirectDrawSurface& s, uint32_t rgb)
    {
        s.FillRect(0, 0, s.GetWidth(), s.GetHeight(), uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    }
    const CAlphaPlane* Mask() { return mask.GetAlphaPlane(); }

    void StartRain(int count = 120) { weather.rain.Start(count, &screen, Mask(), 0); }
    void StartSnow(int count = 120, const char* picture = "yuki.bmp") { weather.snow.Start(count, &screen, picture, Mask(), 0); }
    void StartLeaves(int type = 0, int count = 120, int threshold = 0) { weather.leaf.Start(count, &screen, type, Mask(), threshold); }

    // One frame `ms` after the last: the scene laid on the screen, then both phases.
    void Frame(uint32_t ms = 33)
    {
        now += ms;
        host.virtualClock().Set(now);
        screen.Blt(0, 0, width, height, &scene, 0, 0, 0);
        tasks.RunPhase(TASK_MOVE);
        tasks.RunPhase(TASK_DRAW);
        tasks.EndFrame();
    }
    void Frames(int n, uint32_t ms = 33)
    {
        for (int i = 0; i < n; ++i) Frame(ms);
    }

    // Particles start above the box; after 15 s at 30 frames a second even the slowest
    // are falling through the view.
    void WarmUp() { Frames(450); }

    uint32_t Pixel(int x, int y) const { return platform::PixelToRgb(screen.View(), x, y); }
    // Pixels that are no longer the scene's colour.
    int Changed() const
    {
        const uint32_t plain = platform::PixelToRgb(scene.View(), 0, 0);
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += Pixel(x, y) != plain;
        return n;
    }
    static int Visible(const CParticleEffect& effect)
    {
        int n = 0;
        for (const CParticle* p : effect.Particles()) n += p->visible;
        return n;
    }
};
