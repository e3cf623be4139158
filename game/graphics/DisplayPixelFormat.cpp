/*
 * Converts between surface format codes and the layouts a display reports by scanning the shared
 * display layout list. Only bit depth and the three channel masks are compared.
 */
#include "game/graphics/DisplayPixelFormat.h"

#include "platform/PixelFormats.h"

namespace {

bool Matches(const DisplayPixelFormat& display, const pixel::FormatLayout& layout)
{
    return display.bitsPerPixel == layout.bitsPerPixel && display.redMask == layout.red.Mask() &&
           display.greenMask == layout.green.Mask() && display.blueMask == layout.blue.Mask();
}

}  // namespace

DisplayPixelFormat DisplayPixelFormat::ForCode(int code)
{
    for (const pixel::FormatLayout* layout : pixel::kDisplayLayouts)
        if (layout->code == code)
            return {layout->bitsPerPixel, layout->red.Mask(), layout->green.Mask(), layout->blue.Mask()};
    return {8, 0, 0, 0};
}

int DisplayPixelFormat::Classify() const
{
    // The first matching layout in list order wins, so a later entry with the same masks is never
    // returned.
    for (const pixel::FormatLayout* layout : pixel::kDisplayLayouts)
        if (Matches(*this, *layout)) return layout->code;
    return pixel::kFormatDib;
}
