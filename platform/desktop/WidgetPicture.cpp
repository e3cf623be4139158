/*
 * Draws a widget off screen and copies the result out as 0xRRGGBB pixels, row by row.
 */
#include "platform/desktop/WidgetPicture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace platform {

void GrabWidget(QWidget& widget, std::vector<uint32_t>& pixels, int& width, int& height)
{
    // show() lays out and sizes the widget without a visible window, so grab draws it at its real
    // size.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    width = image.width();
    height = image.height();
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = row[x] & 0xFFFFFF;
    }
}

}  // namespace platform
