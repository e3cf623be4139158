// The page controls the gallery and the scene replay share, all from "parts.bmp": the page
// number and count as two digits each, the previous, next and return buttons (70 x 27,
// hit inside open intervals), and the grid of 120 x 90 thumbnail cells.
#pragma once

class CDirectDrawSurface;

namespace extra_page {

enum class Button { None, Previous, Next, Return };

constexpr int kCellWidth = 120;
constexpr int kCellHeight = 90;

// The button at (x, y); previous only above page 1, next only below the last page.
Button ButtonAt(int x, int y, int page, int pages);
// The cell of a grid with columns at `xs` and rows at `ys` under (x, y), counted row by
// row, or -1.
int CellAt(int x, int y, const int* xs, int columns, const int* ys, int rows);
// Digits and buttons over `target`, the one under the mouse highlighted.
void DrawControls(CDirectDrawSurface& target, const CDirectDrawSurface& parts, int page, int pages, int mouseX,
                  int mouseY);
// Thumbnail `cell` of page `page` from `thumbnails` at (x, y), blended towards white when
// hovered.
void DrawThumbnail(CDirectDrawSurface& target, const CDirectDrawSurface& thumbnails, int cell, int page, int x, int y,
                   bool hovered);

}  // namespace extra_page
