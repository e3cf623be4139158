// The font engine: one character drawn in two levels (marked or not) at a pixel height,
// width and weight in a named face. The engine does its own antialiasing and outlining over
// these marks, so a back end only has to say which pixels a character covers.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct FontRequest {
    std::string_view face;  // Shift-JIS face name, as the game stores it
    int height = 0;         // pixel height of the character cell (ascent plus descent)
    int width = 0;          // average character width in pixels; 0 keeps the face's proportions
    int weight = 0;         // 100 to 1000; 0 lets the engine choose (regular)
};

// Marks of one character, placed relative to the top left of its character cell, the point
// text output is anchored at: pixel (i, j) of the image covers cell pixel (left + i, top + j).
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> marks;  // width x height, rows top first; 1 marked, 0 not

    bool Marked(int i, int j) const { return marks[size_t(j) * size_t(width) + size_t(i)] != 0; }
};

class FontEngine {
public:
    // Requests taller than this draw nothing, which bounds the memory one glyph can take.
    static constexpr int kMaxHeight = 2048;

    virtual ~FontEngine() = default;
    // The marks of `character`, one Shift-JIS character of one or two bytes, valid until the
    // next call on this engine. Null when the request cannot be met (height not
    // in 1..kMaxHeight, no usable face) or the face has no glyph for the character.
    virtual const GlyphImage* Render(const FontRequest& request, std::string_view character) = 0;
    // False when `face` names no installed face, so that its glyphs come from the fallback.
    virtual bool HasFace(std::string_view face) = 0;
};

}  // namespace platform
