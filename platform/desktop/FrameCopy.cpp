#include "platform/desktop/FrameCopy.h"

#include <QPainter>
#include <bit>
#include <cstring>

namespace platform {
namespace {

static_assert(std::endian::native == std::endian::little,
              "engine pixels are little-endian, as Qt's native 16- and 32-bit formats are here");

// The Qt format that reads the frame's pixels where they lie (all but 8888, see below).
QImage::Format QtFormat(int format)
{
    switch (format) {
    case pixel::kFormat555: return QImage::Format_RGB555;
    case pixel::kFormat565: return QImage::Format_RGB16;
    default: return QImage::Format_BGR888;  // 888 and the device-independent 24-bit layout
    }
}

// The fourth byte of the engine's 32-bit pixels is not alpha and may hold anything; Qt's
// RGB32 wants it 0xFF, so this format is copied by hand.
void CopyBgrx(const SurfaceView& frame, const QRect& area, QImage& target)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uint8_t* src = frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch + area.left() * 4;
        auto* dst = reinterpret_cast<uint32_t*>(target.scanLine(y)) + area.left();
        for (int x = 0; x < area.width(); ++x, src += 4) {
            uint32_t value;
            std::memcpy(&value, src, 4);
            dst[x] = value | 0xFF000000u;
        }
    }
}

}  // namespace

QRect CopyFrameRect(const SurfaceView& frame, const QRect& area, QImage& target)
{
    const int bytes = pixel::BytesPerPixel(frame.format);
    if (!frame.pixels || bytes == 0 || frame.pitch < frame.width * bytes)
        return {};
    QRect clipped = area & QRect(0, 0, frame.width, frame.height) & target.rect();
    if (clipped.isEmpty())
        return {};
    if (frame.format == pixel::kFormat8888) {
        CopyBgrx(frame, clipped, target);
        return clipped;
    }
    const uint8_t* first = frame.pixels + static_cast<ptrdiff_t>(clipped.top()) * frame.pitch +
                           clipped.left() * bytes;
    QImage source(first, clipped.width(), clipped.height(), frame.pitch, QtFormat(frame.format));
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(clipped.topLeft(), source);
    return clipped;
}

}  // namespace platform
