// The game-play task's answers to keys, clicks, the wheel and the window buttons.
#include "game/engine/CGameMain.h"

#include "game/persist/SystemData.h"
#include "game/script/ScriptContext.h"
#include "game/script/WindowButtons.h"

using namespace script_layout;

namespace {
// Button releases are accepted only inside this 800 by 600 client area. LOWORD and HIWORD are
// unsigned, so a pointer released left of or above the window wraps to a large value and is
// rejected as well.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

bool InsideClient(LPARAM lParam)
{
    const int x = LOWORD(lParam), y = HIWORD(lParam);
    return x < kClientWidth && y < kClientHeight;
}
}  // namespace

bool CGameMain::ButtonsUsable() const
{
    // All three must hold: the context's icon flag is nonzero, the system option is set and auto
    // mode is off. While auto mode runs, a click never reaches a window button.
    return context_.Int(systemIconOn.offset) && system_.option40085 && !IsAutoMode();
}

int CGameMain::UsableButtonAt(int x, int y) const
{
    return ButtonsUsable() ? HitWindowButton(x, y) : kButtonNone;
}

// Auto mode wins. When auto and skip are both on, one input stops only auto, and a second one
// stops skip.
bool CGameMain::StopAutoOrSkip()
{
    if (IsAutoMode()) {
        SetAutoMode(false);
        return true;
    }
    if (skipping_) {
        StopSkip();
        return true;
    }
    return false;
}

void CGameMain::OnLeftClick(int x, int y)
{
    // The position is always kept for the button matching, even when the click only stops auto or
    // skip mode and does not advance.
    clickPending_ = true;
    clickX_ = x;
    clickY_ = y;
    if (readSkipMode_) {
        advanceRequest_ = true;
        return;
    }
    if (!StopAutoOrSkip()) advanceRequest_ = true;
}

void CGameMain::OnRightClick()
{
    // In read skip mode a right click leaves that mode (and also stops auto or skip) but never
    // hides the window.
    if (readSkipMode_) {
        StopAutoOrSkip();
        readSkipMode_ = false;
        redraw_ = true;
        return;
    }
    if (!StopAutoOrSkip()) hideRequest_ = true;
}

LRESULT CGameMain::WndProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Nothing is handled while another task's screen is awaited or the task has finished. The lock
    // flag below blocks only keys; mouse input still works.
    if (signal_.IsWaiting() == 1 || finished) return 0;
    const bool locked = context_.Int(sysLockOn.offset) != 0;
    switch (message) {
    case WM_KEYUP:
        if (locked) return 0;
        switch (wParam) {
        case VK_RETURN:
        case VK_SPACE:
            if (!StopAutoOrSkip()) advanceRequest_ = true;
            break;
        case VK_ESCAPE:
        case 'W':
            if (!StopAutoOrSkip()) hideRequest_ = true;
            break;
        case VK_PRIOR:
            if (!StopAutoOrSkip()) backlogRequest_ = true;
            break;
        // Control clears read skip mode first, so the toggle always goes through the plain skip
        // request.
        case VK_CONTROL:
            readSkipMode_ = false;
            Request(kToggleSkip);
            break;
        // Up and Down only store a step of -1 or 1 in rowStep_; nothing moves here.
        case VK_UP: rowStep_ = -1; break;
        case VK_DOWN: rowStep_ = 1; break;
        case 'A': Request(kToggleAuto); break;
        case 'S':
            if (!sceneReplay_) Request(kSave);
            break;
        case 'V': Request(kVoiceReplay); break;
        default: break;
        }
        return 0;
    case WM_MOUSEMOVE: {
        mouseX_ = LOWORD(lParam);
        mouseY_ = HIWORD(lParam);
        pointerMoved_ = true;
        // The hovered button is tracked even when the buttons are unusable. A redraw is asked only
        // when it changes, so motion inside one button costs nothing.
        const int button = HitWindowButton(mouseX_, mouseY_);
        if (button != hoverButton_) {
            hoverButton_ = button;
            redraw_ = true;
        }
        return 0;
    }
    case WM_LBUTTONUP:
        if (InsideClient(lParam)) OnLeftClick(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_RBUTTONUP:
        if (InsideClient(lParam)) OnRightClick();
        return 0;
    case WM_MOUSEWHEEL:
        // Turned away from the user: the wheel delta (high word) is positive.
        if (static_cast<int16_t>(HIWORD(wParam)) > 0) {
            // Unlike Page Up, stopping auto or skip does not use up the wheel turn: the backlog is
            // requested either way.
            StopAutoOrSkip();
            backlogRequest_ = true;
        }
        return 0;
    default:
        return 0;
    }
}
