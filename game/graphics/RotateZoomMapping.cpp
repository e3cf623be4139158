#include "game/graphics/RotateZoomMapping.h"

#include <cmath>

#include "game/graphics/CEffectTables.h"

namespace {

// Limits that keep every 16.16 value, and its sum over the widest picture, inside 64 bits.
constexpr double kMaxScale = double(1 << 24);
constexpr double kMaxStart = 4503599627370496.0;  // 2^52

}  // namespace

bool RotateZoomMapping::Make(int ox, int oy, int cx, int cy, int angle, float zoom, int firstX,
                             int firstY, RotateZoomMapping& out)
{
    if (!(zoom > 0.0f) || !g_effectTables.IsBuilt()) return false;
    const double k = 1024.0 / double(zoom);
    if (k > kMaxScale) return false;
    const double c = g_effectTables.Cos1024()[angle & 1023] / 1024.0;
    const double s = g_effectTables.Sin1024()[angle & 1023] / 1024.0;
    // 64 bits: a small zoom makes the steps large, and they are summed over a whole picture.
    RotateZoomMapping m;
    m.columnStepX = int64_t(k * c * 65536.0);
    m.columnStepY = int64_t(-k * s * 65536.0);
    m.rowStepX = int64_t(k * s * 65536.0);
    m.rowStepY = int64_t(k * c * 65536.0);
    const double x = double(firstX) - (double(ox) + cx);
    const double y = double(firstY) - (double(oy) + cy);
    const double startX = (cx + k * (x * c + y * s)) * 65536.0;
    const double startY = (cy + k * (-x * s + y * c)) * 65536.0;
    if (std::fabs(startX) >= kMaxStart || std::fabs(startY) >= kMaxStart) return false;
    m.startX = int64_t(startX);
    m.startY = int64_t(startY);
    out = m;
    return true;
}
