// Filling a page with text and placing it: characters and inline icons become glyph records,
// ruby entries remember the text they stand over, and the layout breaks the glyphs into at
// most nine lines with room for ruby above each.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/text/TextPage.h"

// What a window's text style gives new glyphs.
struct TextStyle {
    uint8_t rgb[3] = {255, 255, 255};
    int32_t left = 0;  // x of every line start
    int32_t glyphWidth = 18;
    int32_t glyphHeight = 18;
};

// What did not fit into the record; the page keeps everything before it.
struct PageOverflow {
    bool glyphs = false;
    bool rubies = false;
    bool rubyGlyphs = false;
    bool lines = false;

    bool Any() const { return glyphs || rubies || rubyGlyphs || lines; }
    void Merge(const PageOverflow& other);
};

// Index of an inline icon's key ("star" of "{star}"), -1 when unknown.
using IconFinder = std::function<int(std::string_view key)>;

namespace page_text {
inline constexpr int kLineLimit = 9;
inline constexpr int kPageWidth = 800;
inline constexpr int kRubyCell = 7;
// Lines hold this many glyphs, one more when that one may end a line.
inline constexpr int kLineGlyphs = 34;
inline constexpr int kMaxLineGlyphs = 35;
// The full-width square an icon's glyph carries as its text.
inline constexpr char kIconText[] = "\x81\xa1";  // "■"
}  // namespace page_text

// True for the characters that may end a line past its usual length ("、" "。" "」" ...),
// and for the empty text after the page's last glyph.
bool IsKinsoku(std::string_view character);

// Adds the characters of `text` and lays the page out again. `speakerRgb` (may be null)
// replaces the style colour when the page has a speaker. An unterminated "{" is text.
PageOverflow AppendText(TextPage page, const TextStyle& style, std::string_view text, const IconFinder& findIcon,
                        const uint8_t* speakerRgb);
// A ruby entry over the next `text` (its byte length, each "{key}" counted as two), then the
// text itself.
PageOverflow AppendRuby(TextPage page, const TextStyle& style, std::string_view text, std::string_view ruby,
                        const IconFinder& findIcon, const uint8_t* speakerRgb);
// Places every glyph and ruby character and sets the text extent; lines start at `left`.
PageOverflow LayoutPage(TextPage page, int32_t left = 0);
