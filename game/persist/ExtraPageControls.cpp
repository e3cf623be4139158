/*
 * Hit-testing and drawing for paged screens with previous, next and return buttons at x 722, a
 * two-digit page counter and a grid of thumbnail cells, all copied from one parts picture.
 * ButtonAt and DrawControls share one rule: next exists only before the last page and previous
 * only after the first. Because of that, a button that is not drawn cannot be clicked either.
 */
#include "game/persist/ExtraPageControls.h"

#include "game/graphics/CDirectDrawSurface.h"

namespace extra_page {
namespace {
constexpr int kButtonX = 722;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 27;
constexpr int kPreviousY = 16;
constexpr int kNextY = 46;
constexpr int kReturnY = 76;
constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 20;
constexpr int kDigitSourceX = 70;
constexpr int kDigitsY = 79;

bool Inside(int x, int y, int left, int top, int width, int height)
{
    // Edges are excluded: a 70-wide button at 722 takes x 723 to 791.
    return x > left && x < left + width && y > top && y < top + height;
}

void DrawDigits(CDirectDrawSurface& target, const CDirectDrawSurface& parts, int value, int x)
{
    // Only the last two digits are drawn, so 7 shows as 07 and 123 as 23. Digit d is the cell at y
    // 20d in the parts column at x 70.
    const int digits[2] = {value / 10 % 10, value % 10};
    for (int i = 0; i < 2; ++i)
        target.Blt(x + i * kDigitWidth, kDigitsY, kDigitWidth, kDigitHeight, &parts, kDigitSourceX,
                   kDigitHeight * digits[i], 1);
}

void DrawButton(CDirectDrawSurface& target, const CDirectDrawSurface& parts, int y, bool hovered, int hoveredSourceY,
                int plainSourceY)
{
    target.Blt(kButtonX, y, kButtonWidth, kButtonHeight, &parts, 0, hovered ? hoveredSourceY : plainSourceY, 1);
}
}  // namespace

Button ButtonAt(int x, int y, int page, int pages)
{
    // Previous covers y 17 to 42 and next covers y 47 to 72, so the two never overlap.
    if (page < pages && Inside(x, y, kButtonX, kNextY, kButtonWidth, kButtonHeight)) return Button::Next;
    if (page > 1 && Inside(x, y, kButtonX, kPreviousY, kButtonWidth, kButtonHeight)) return Button::Previous;
    if (Inside(x, y, kButtonX, kReturnY, kButtonWidth, kButtonHeight)) return Button::Return;
    return Button::None;
}

int CellAt(int x, int y, const int* xs, int columns, const int* ys, int rows)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (Inside(x, y, xs[column], ys[row], kCellWidth, kCellHeight)) return row * columns + column;
    return -1;
}

void DrawControls(CDirectDrawSurface& target, const CDirectDrawSurface& parts, int page, int pages, int mouseX,
                  int mouseY)
{
    // Without the parts picture neither the counter nor the buttons are drawn.
    if (!parts.HasPixels()) return;
    DrawDigits(target, parts, page, 607);
    DrawDigits(target, parts, pages, 640);
    const Button hovered = ButtonAt(mouseX, mouseY, page, pages);
    // Each button's hovered and plain images sit at separate y offsets in the parts picture's left
    // column. For next these are 27 hovered and 108 plain.
    if (page < pages) DrawButton(target, parts, kNextY, hovered == Button::Next, 27, 108);
    if (page > 1) DrawButton(target, parts, kPreviousY, hovered == Button::Previous, 0, 81);
    DrawButton(target, parts, kReturnY, hovered == Button::Return, 54, 135);
}

void DrawThumbnail(CDirectDrawSurface& target, const CDirectDrawSurface& thumbnails, int cell, int page, int x, int y,
                   bool hovered)
{
    if (!thumbnails.HasPixels()) return;
    const int sx = kCellWidth * cell;
    // The sheet holds one row per page and one column per cell, so cell 3 of page 2 comes from (3
    // × kCellWidth, 2 × kCellHeight).
    const int sy = kCellHeight * page;
    if (hovered)
        target.BltTinted(x, y, kCellWidth, kCellHeight, &thumbnails, sx, sy, 255, 255, 255, 128);
    else
        target.Blt(x, y, kCellWidth, kCellHeight, &thumbnails, sx, sy, 0);
}

}  // namespace extra_page
