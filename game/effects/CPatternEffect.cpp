#include "game/effects/CPatternEffect.h"

#include <algorithm>

#include "game/graphics/CDirectDrawManager.h"

namespace {

// Cells of `cell` pixels across `length`: the nearest whole number, and one more where that
// leaves a strip uncovered (the last cell is clipped to the screen).
int CellCount(int length, int cell)
{
    const int rounded = int(double(length) / double(cell) + 0.5);
    return int64_t(rounded) * cell < length ? rounded + 1 : rounded;
}

}  // namespace

int CPatternEffect::Start(uint32_t durationMs, const char* patternName, int frames, int cellWidth, int cellHeight,
                          CDirectDrawSurface* dest, const CDirectDrawSurface* to, int notify)
{
    if (frames <= 0 || cellWidth <= 0 || cellHeight <= 0) return 0;
    dest_ = dest;
    to_ = to;
    frames_ = frames;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    columns_ = CellCount(Width(), cellWidth);
    rows_ = CellCount(Height(), cellHeight);
    pattern_.Release();
    // A pattern that cannot be read leaves the new picture bare.
    Display().LoadSurface(&pattern_, patternName, CDirectDrawSurface::kSystemMemory);
    timing_ = StepTiming::For(durationMs, uint32_t(frames));
    Begin(notify);
    return 1;
}

void CPatternEffect::DrawCells(int frame)
{
    if (!dest_ || !to_) return;
    // A frame past the end of the pattern picture has nothing to lay over.
    const int64_t frameX = int64_t(frame) * cellWidth_;
    const bool overlay = pattern_.HasPixels() && frameX < pattern_.GetWidth();
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            const int x = c * cellWidth_, y = r * cellHeight_;
            dest_->Blt(x, y, cellWidth_, cellHeight_, to_, x, y, 0);
            if (overlay) dest_->Blt(x, y, cellWidth_, cellHeight_, &pattern_, int(frameX), 0, 1);
        }
}

void CPatternEffect::DrawFrame()
{
    const auto frame = int(std::min<uint64_t>(Steps(), uint64_t(frames_ - 1)));
    if (frame == frames_ - 1) {
        Finish();
        return;
    }
    DrawCells(frame);
}

void CPatternEffect::DrawEnd()
{
    DrawCells(frames_ - 1);
    pattern_.Release();
}
