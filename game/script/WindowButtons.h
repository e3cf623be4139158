// The five window buttons (Save, Load, Backlog, Auto, Skip): their hit areas in client
// coordinates and their looks from the system window picture. A button's code is the
// request it issues.
#pragma once

class CDirectDrawSurface;

enum WindowButton : int {
    kButtonNone = 0,
    kButtonBacklog = 5,
    kButtonAuto = 6,
    kButtonSave = 8,
    kButtonLoad = 9,
    kButtonSkip = 10,
};

// The button under the client point, kButtonNone when none.
int HitWindowButton(int x, int y);

struct WindowButtonLooks {
    int hovered = kButtonNone;
    bool autoOn = false;
    bool skipping = false;
};

// Draws the five buttons keyed onto `target`.
void DrawWindowButtons(CDirectDrawSurface& target, const CDirectDrawSurface& systemWindow, const WindowButtonLooks& looks);
