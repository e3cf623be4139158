/*
 * The constructor builds fixed-point sine and cosine tables and the distance of each pixel from
 * the centre. Each frame turns the elapsed time into a twist amount from 0 to 1024 over the
 * duration. Twist then rotates each 2 x 2 block of from into work_ by an angle that grows with
 * that amount and the block's distance. BlendPictures fades work_ toward to on dest, and the frame
 * whose alpha reaches 255 calls Finish, whose DrawEnd shows to whole.
 */
#include "game/effects/CWhirlEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "game/effects/BlendPictures.h"
#include "game/effects/PixelSize.h"

CWhirlEffect::CWhirlEffect(const TransitionEnvironment& environment)
    : CTransitionEffect(environment),
      sine_(kAngles),
      cosine_(kAngles),
      distance_(size_t(std::max(Width(), 0)) * size_t(std::max(Height(), 0)))
{
    for (int i = 0; i < kAngles; ++i) {
        const double angle = i * 2.0 * std::numbers::pi / kAngles;
        // The tables are scaled by 1024. For example, i = 256, a quarter turn, gives sine 1024 and
        // cosine 0.
        sine_[size_t(i)] = int32_t(std::trunc(1024.0 * std::sin(angle)));
        cosine_[size_t(i)] = int32_t(std::trunc(1024.0 * std::cos(angle)));
    }
    const int cx = Width() / 2, cy = Height() / 2;
    int32_t* distance = distance_.data();
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) *distance++ = int32_t(std::sqrt(double((cx - x) * (cx - x) + (y - cy) * (y - cy))));
}

void CWhirlEffect::Start(uint32_t durationMs, CDirectDrawSurface* dest, const CDirectDrawSurface* from,
                         const CDirectDrawSurface* to, int notify)
{
    dest_ = dest;
    from_ = from;
    to_ = to;
    // A zero duration becomes 1 ms.
    durationMs_ = durationMs ? durationMs : 1;
    CreateWorkSurface(work_);
    Begin(notify);
}

void CWhirlEffect::Twist(uint64_t amount)
{
    const int width = Width();
    const int height = Height();
    // At least 2 x 2 pixels are needed, since every copy reads a block of 2.
    if (width < 2 || height < 2) return;
    const int cx = width / 2, cy = height / 2;
    // Coordinates that leave the picture come back in from the other side.
    const auto wrap = [](int v, int size) {
        // With size 640, v = -10 becomes 628 and v = 650 becomes 12; the clamp then keeps the
        // 2-pixel read inside the picture.
        if (v <= 0) v += size - 2;
        if (v >= size - 2) v -= size - 2;
        return std::clamp(v, 0, size - 2);
    };
    ForPixelSize(&work_, from_, width, height, [&](auto bytesPerPixel) {
        constexpr size_t n = bytesPerPixel;
        for (int y = 0; y < height; y += 2) {
            const int rows = std::min(2, height - y);
            const int dy = y - cy;
            const int32_t* distance = &distance_[size_t(y) * size_t(width)];
            for (int x = 0; x < width; x += 2) {
                const int dx = x - cx;
                // The angle index is amount times distance over 256, taken modulo 1024. For
                // example, amount 512 at distance 100 gives 200, about a fifth of a turn. The
                // centre, at distance 0, never turns.
                const size_t o = size_t(amount * uint64_t(distance[x]) / 256 % kAngles);
                const int sn = sine_[o], cs = cosine_[o];
                // This is the block's offset rotated about the centre in 1/1024 fixed point, then
                // brought back within the picture.
                const int u = wrap(cx + dy * sn / 1024 + dx * cs / 1024, width);
                const int v = wrap(dy * cs / 1024 + cy - dx * sn / 1024, height);
                const size_t bytes = size_t(std::min(2, width - x)) * n;
                for (int j = 0; j < rows; ++j)
                    std::memcpy(work_.Row(y + j) + size_t(x) * n, from_->Row(v + j) + size_t(u) * n, bytes);
            }
        }
    });
}

void CWhirlEffect::DrawFrame()
{
    // The amount is not capped. For example, a 2000 ms duration at 500 ms gives 256.
    const uint64_t amount = uint64_t(Elapsed()) * 1024 / durationMs_;
    // Alpha is amount / 4, capped at 255, so 256 gives 64 and 255 is reached at amount 1020.
    const auto alpha = uint8_t(std::min<uint64_t>((amount * 256) >> 10, 255));
    Twist(amount);
    if (dest_ && to_ && work_.HasPixels()) BlendPictures(*dest_, work_, 0, 0, Width(), Height(), *to_, 0, 0, alpha);
    // Finish follows the frame that reached full alpha, and DrawEnd copies to over it.
    if (alpha == 255) Finish();
}

void CWhirlEffect::DrawEnd()
{
    work_.Release();
    CopyScreen(dest_, to_);
}
