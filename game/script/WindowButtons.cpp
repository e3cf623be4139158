/*
 * Hit testing and drawing for the message window's five buttons. kButtons pairs each button code
 * with its screen rectangle and with two source positions in the system window picture, one normal
 * and one lit. DrawWindowButtons copies the matching cell for each button. HitWindowButton tests
 * its own fixed bounds and does not read the table.
 */
#include "game/script/WindowButtons.h"

#include "game/graphics/CDirectDrawSurface.h"

namespace {
struct ButtonLook {
    int code;
    int x, y, w, h;              // on the screen
    int normalX, normalY;        // in the system window picture
    int hoveredX, hoveredY;
};

constexpr ButtonLook kButtons[] = {
    {kButtonSave, 717, 441, 64, 30, 680, 30, 680, 0},
    {kButtonLoad, 717, 475, 64, 30, 744, 30, 744, 0},
    {kButtonBacklog, 708, 509, 24, 26, 680, 86, 680, 60},
    {kButtonAuto, 738, 509, 24, 26, 704, 86, 704, 60},
    {kButtonSkip, 768, 509, 24, 26, 728, 86, 728, 60},
};
}  // namespace

int HitWindowButton(int x, int y)
{
    // The tests run in order and the first match wins; for example, (720, 450) gives kButtonSave.
    if (x > 717 && x <= 780 && y > 441 && y <= 470) return kButtonSave;
    if (x > 717 && x <= 780 && y > 475 && y < 505) return kButtonLoad;
    if (x > 708 && x < 732 && y >= 510 && y < 535) return kButtonBacklog;
    if (x > 738 && x < 762 && y >= 510 && y < 535) return kButtonAuto;
    if (x > 768 && x <= 791 && y >= 510 && y <= 534) return kButtonSkip;
    return kButtonNone;
}

void DrawWindowButtons(CDirectDrawSurface& target, const CDirectDrawSurface& systemWindow, const WindowButtonLooks& looks)
{
    // Nothing is drawn until the system window picture has pixels.
    if (!systemWindow.HasPixels()) return;
    for (const ButtonLook& b : kButtons) {
        // Auto and Skip also light up while their mode is on, not only when hovered.
        const bool lit = looks.hovered == b.code || (b.code == kButtonAuto && looks.autoOn) ||
                         (b.code == kButtonSkip && looks.skipping);
        target.Blt(b.x, b.y, b.w, b.h, &systemWindow, lit ? b.hoveredX : b.normalX, lit ? b.hoveredY : b.normalY, 1);
    }
}
