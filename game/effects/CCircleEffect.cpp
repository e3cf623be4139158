#include "game/effects/CCircleEffect.h"

#include <algorithm>
#include <cstring>

#include "game/graphics/CDirectDrawSurface.h"

namespace {

constexpr int kBlock = 4;
constexpr int kEnd = CircleTables::kLevels - 1;
// The sweep's level starts this far below 0, so it lasts 1.5 times the duration.
constexpr int kSweepDelay = 512;

}  // namespace

void CCircleEffect::BuildTables()
{
    if (!tables_.IsBuiltFor(Width(), Height())) tables_.Build(Width(), Height());
}

int CCircleEffect::Start(uint32_t durationMs, int shape, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
                         const CDirectDrawSurface* to, int notify)
{
    BuildTables();
    if (!mask_.HasData() && mask_.Create(Width(), Height()) != 0) return 0;
    dest_ = dest;
    from_ = from;
    to_ = to;
    durationMs_ = durationMs ? durationMs : 1;
    shape_ = shape == kAngularSweep ? kAngularSweep : kOpeningCircle;
    Begin(notify);
    return 1;
}

int CCircleEffect::Level() const
{
    // 32-bit unsigned arithmetic kept to 22 bits, as the level has always been worked out.
    const uint32_t b0 = ((Elapsed() * 1024u) / durationMs_) & 0x3FFFFF;
    if (shape_ == kAngularSweep) return std::min(int(b0) - kSweepDelay, kEnd);
    return std::min(int(b0), kEnd);
}

void CCircleEffect::BuildMask(int level)
{
    const int width = Width(), height = Height();
    const int16_t* table = shape_ == kAngularSweep ? tables_.Angle() : tables_.Radius();
    for (int y = 0; y < height; y += kBlock) {
        const int rows = std::min(kBlock, height - y);
        for (int x = 0; x < width; x += kBlock) {
            int e = level + table[size_t(y) * size_t(width) + size_t(x)];
            if (shape_ == kAngularSweep)
                e = std::clamp(e, 0, kEnd);
            else if (e < 0 || e > kEnd)
                e = kEnd;
            const uint8_t m = tables_.Level(e);
            const int columns = std::min(kBlock, width - x);
            for (int j = 0; j < rows; ++j) std::memset(mask_.Row(y + j) + x, m, size_t(columns));
        }
    }
}

void CCircleEffect::DrawFrame()
{
    const int level = Level();
    // At the end every level is full: the last frame is the new picture, which the finish draws.
    if (level == kEnd) {
        Finish();
        return;
    }
    BuildMask(level);
    if (dest_ && from_ && to_) dest_->CrossFade(from_, to_, mask_.GetBuffer());
}

void CCircleEffect::DrawEnd()
{
    CopyScreen(dest_, to_);
}
