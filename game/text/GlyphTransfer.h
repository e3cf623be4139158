// The transfer of one character from the work area into a surface, for every drawing style
// and pixel format.
#pragma once
#include <cstdint>

#include "game/text/CGlyphWorkArea.h"
#include "game/text/TextPixel.h"

class CAlphaPlane;
class CDirectDrawSurface;

enum class GlyphStyle {
    kPlain,                // marks set the colour (1x)
    kAntialiased,          // 2x, coverage of each 2 x 2 block
    kOutlined,             // 2x, a grey outline around the character, block averages
    kAntialiasedOutlined,  // 2x, both
};

// Where one character's cell lands: the target position of its top left, where the cell
// starts in the work area (both axes) and at what scale, and which of its pixels lie inside
// the target (relative to the cell; an empty range draws nothing).
struct GlyphCell {
    int64_t x = 0;
    int64_t y = 0;
    int origin = 0;
    int scale = 1;
    int i0 = 0, i1 = 0;
    int j0 = 0, j1 = 0;
};

// Into the target's colours and its plane (null: no plane, every pixel counts as opaque).
// The outlined styles need the work area's outline built over the cell.
void TransferWithPlane(GlyphStyle style, CDirectDrawSurface& target, CAlphaPlane* plane,
                       const CGlyphWorkArea& work, const GlyphCell& cell, text::Rgb colour);

// Straight into the target's colours, coverage counted in eighths; the two antialiased
// styles only.
void BlendIntoColours(GlyphStyle style, CDirectDrawSurface& target, const CGlyphWorkArea& work,
                      const GlyphCell& cell, text::Rgb colour);
