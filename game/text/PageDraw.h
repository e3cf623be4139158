// Drawing a laid-out page into a surface: each glyph through the text renderer in the
// player's face, weight and mode, with an optional shadow, icons as scaled pictures, and the
// ruby above.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "game/text/TextPage.h"

class CDirectDrawSurface;
class CTextRenderer;

// The player's text settings that drawing a page follows.
struct PageLook {
    std::string_view face;
    int weight = 0;  // the renderer's weight argument
    int mode = 0;    // renderer drawing mode
    bool shadow = false;
    bool speakerColoursOn = false;
    const std::array<uint32_t, 40>* speakerColours = nullptr;  // red in the low byte
    bool readColourOn = false;
    std::array<uint8_t, 3> readRgb{};
    bool lineIsRead = false;  // the page's line was read before
};

// The pictures of inline icons, by icon-list index; null when there is none.
class IconPictures {
public:
    virtual ~IconPictures() = default;
    virtual const CDirectDrawSurface* IconPicture(int index) = 0;
};

namespace page_draw {
// Icon pictures are drawn at this width for a scale of 1:1.
inline constexpr int kIconWidth = 25;
}

// Draws the page's glyphs that lie wholly inside `target` and its ruby, offset by (dx, dy).
void DrawPage(TextPageView page, CDirectDrawSurface& target, int dx, int dy, bool useReadColour,
              const PageLook& look, CTextRenderer& renderer, IconPictures* icons);
