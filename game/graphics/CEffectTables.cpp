/*
 * Builds, once for a screen size, the lookup tables the effects read. Build stores the size first,
 * because BuildPixelTables reads width_ and height_ when it sizes and fills the per-pixel tables.
 * Angles and distances are held in 1024 steps per turn, wrapped into 0 to 1023.
 */
#include "game/graphics/CEffectTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CEffectTables g_effectTables;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint8_t kDither[16] = {10, 4, 6, 8, 12, 0, 2, 14, 7, 9, 11, 5, 3, 15, 13, 1};

// Negative values move up one turn, the rest wrap modulo one turn; then truncate.
int16_t WrapTurn(double v)
{
    // For example, -256 becomes 768 and 1024 becomes 0.
    return int16_t(v < 0 ? v + 1024.0 : std::fmod(v, 1024.0));
}

int16_t DistanceModTurn(double x, double y)
{
    // For example, a distance of 1500.7 wraps to 476.
    return int16_t(std::fmod(std::hypot(x, y), 1024.0));
}

}  // namespace

void CEffectTables::Build(int width, int height)
{
    width_ = width;
    height_ = height;
    sineF_ = std::make_unique<float[]>(kSineFSize);
    // The 5120 entries let the cosine of step 4095 be read at index 5119.
    for (int i = 0; i < kSineFSize; ++i) sineF_[i] = float(std::sin(i * 2.0 * kPi / 4096.0));

    ramp_ = std::make_unique<uint8_t[]>(kRampSize);
    // The first half is 0; the second half rises one step every 2048 entries, reaching (1048575 -
    // 524288) >> 11 = 255 at the end.
    for (int i = 0; i < kRampSize; ++i) ramp_[i] = i < kRampSize / 2 ? 0 : uint8_t((i - kRampSize / 2) >> 11);

    // A negative size gives empty tables, and the loops below do not run.
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    ditherMap_ = std::make_unique<uint8_t[]>(pixels);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            ditherMap_[size_t(row) * width + column] = kDither[(row % 4) * 4 + column % 4];

    BuildPixelTables();

    sin1024_ = std::make_unique<int16_t[]>(1024);
    cos1024_ = std::make_unique<int16_t[]>(1024);
    for (int i = 0; i < 1024; ++i) {
        // At step 256, a quarter turn, the sine is 1024, well inside int16_t.
        sin1024_[i] = int16_t(std::sin(i * 2.0 * kPi / 1024.0) * 1024.0);
        cos1024_[i] = int16_t(std::cos(i * 2.0 * kPi / 1024.0) * 1024.0);
    }
}

int16_t CEffectTables::CentreAngleAt(double x, double y)
{
    // atan2 gives -π to π, so the sine argument lies between -1 and 1 and the value between about
    // -861 and 861 before wrapping.
    return WrapTurn(std::sin(std::atan2(y, x) / kPi) * 1024.0);
}

int16_t CEffectTables::RingWaveAt(double x, double y)
{
    // At the centre the distance is 0, so ring is clamped to 2π, giving sin(1) times 1024, about
    // 861.
    const double ring = std::max(std::hypot(x, y) * 2.0 / kPi, 2.0 * kPi);
    return WrapTurn(std::sin(2.0 * kPi / ring) * 1024.0);
}

void CEffectTables::BuildPixelTables()
{
    const size_t pixels = size_t(std::max(width_, 0)) * size_t(std::max(height_, 0));
    for (auto* table : {&polarCentreAngle_, &polarCentreDistance_, &polarTopAngle_,
                        &polarTopDistance_, &ringWave_, &ringDistance_})
        *table = std::make_unique<int16_t[]>(pixels);

    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            const size_t i = size_t(row) * width_ + column;
            // The centre uses integer division, so a 641-wide screen centres on column 320.
            const double x = column - width_ / 2;
            const double y = row - height_ / 2;
            const double topY = row;
            polarCentreAngle_[i] = CentreAngleAt(x, y);
            polarCentreDistance_[i] = DistanceModTurn(x, y);
            // topY is never negative, so atan2 stays within 0 to π and the value is never below 0.
            polarTopAngle_[i] = WrapTurn(std::sin(std::atan2(topY, x) / (2.0 * kPi)) * 1024.0);
            polarTopDistance_[i] = DistanceModTurn(x, topY);
            ringWave_[i] = RingWaveAt(x, y);
            ringDistance_[i] = DistanceModTurn(x, y);
        }
    }
}
