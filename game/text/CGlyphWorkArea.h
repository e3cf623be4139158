// The bitmap characters are drawn into before they reach a surface, created once: marks
// (1 drawn, 0 not) and, for the outlined modes, the outline picture built from them. Each
// character uses a region at the top left: its cell (at the drawing scale) inside a margin.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/Fonts.h"

class CGlyphWorkArea {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // Outline picture values: what a sub-pixel shows.
    static constexpr uint8_t kBlack = 0;
    static constexpr uint8_t kGrey = 1;  // next to the character: the outline
    static constexpr uint8_t kText = 2;  // the character itself

    // 0 on success (or when created before), 1 when the memory cannot be had.
    int Create();
    bool IsCreated() const { return marks_ != nullptr; }

    // Clears the regionWidth x regionHeight region and draws the glyph's marks with its
    // cell's top left at (x, y), cut to the region. No glyph leaves the region clear.
    void Draw(const platform::GlyphImage* glyph, int x, int y, int regionWidth, int regionHeight);
    // The outline picture and its flags for sub-pixels [x0, x1) x [y0, y1), which must lie
    // three sub-pixels inside the drawn region. A sub-pixel is flagged when it is marked or
    // touches a mark up, down, left or right; with `wide` also when a mark lies two steps
    // away in one of those directions.
    void BuildOutline(int x0, int y0, int x1, int y1, bool wide);

    const uint8_t* Marks(int x, int y) const { return marks_.get() + Offset(x, y); }
    const uint8_t* Flags(int x, int y) const { return flags_.get() + Offset(x, y); }
    const uint8_t* Outline(int x, int y) const { return outline_.get() + Offset(x, y); }

private:
    static size_t Offset(int x, int y) { return size_t(y) * kWidth + size_t(x); }

    std::unique_ptr<uint8_t[]> marks_;
    std::unique_ptr<uint8_t[]> flags_;
    std::unique_ptr<uint8_t[]> outline_;
};
