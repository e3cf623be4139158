// Copying a rectangle of an engine surface, in any of its pixel formats, into the window's
// 32-bit picture.
#pragma once
#include <QImage>
#include <QRect>

#include "platform/Host.h"

namespace platform {

// Copies `area` of `frame` to the same place of `target` (Format_RGB32), clipped to both.
// Returns the rectangle that changed; empty when nothing did (including a view with an
// unknown format or a pitch too small for its width).
QRect CopyFrameRect(const SurfaceView& frame, const QRect& area, QImage& target);

}  // namespace platform
