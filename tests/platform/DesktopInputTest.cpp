// Qt's pointer, wheel and keyboard events arrive as the window messages the engine knows.
#include "DesktopFixture.h"

namespace platform::test {
namespace {

using DesktopInputTest = DesktopFixture;

// One expected message, compared field by field with what the queue yields.
struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The sizes are asserted first so the loop never indexes past either list; every message must also
// be addressed to hwnd.
void ExpectMessages(const std::vector<MSG>& got, const std::vector<Expected>& expected, HWND hwnd)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Tags any failure with the index of the message.
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].hwnd, hwnd);
        EXPECT_EQ(got[i].message, expected[i].message);
        EXPECT_EQ(got[i].wParam, expected[i].wParam);
        EXPECT_EQ(got[i].lParam, expected[i].lParam);
    }
}

// wParam holds the buttons still down after the event plus the Shift and Control flags; lParam
// packs x in the low word and y in the high word.
TEST_F(DesktopInputTest, MouseButtonsAndMovesCarryClientCoordinatesAndButtonState)
{
    SendMouse(QEvent::MouseMove, {10, 20}, Qt::NoButton, Qt::NoButton);
    SendMouse(QEvent::MouseButtonPress, {11, 21}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // A release with nothing left held gives wParam 0.
    SendMouse(QEvent::MouseButtonRelease, {11, 21}, Qt::LeftButton, Qt::NoButton);
    // The second press of a double click is a plain press: the window asks for no double clicks.
    SendMouse(QEvent::MouseButtonDblClick, {11, 21}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonPress, {799, 599}, Qt::RightButton, Qt::LeftButton | Qt::RightButton,
              Qt::ControlModifier);
    SendMouse(QEvent::MouseButtonRelease, {799, 599}, Qt::RightButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonPress, {5, 6}, Qt::MiddleButton, Qt::MiddleButton);
    SendMouse(QEvent::MouseButtonRelease, {5, 6}, Qt::MiddleButton, Qt::NoButton);
    // The back button produces no message, so the expected list ends with the middle button's
    // release.
    SendMouse(QEvent::MouseButtonPress, {5, 6}, Qt::BackButton, Qt::BackButton);
    ExpectMessages(Drain(),
                   {{WM_MOUSEMOVE, 0, MAKELPARAM(10, 20)},
                    {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(11, 21)},
                    {WM_LBUTTONUP, 0, MAKELPARAM(11, 21)},
                    {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(11, 21)},
                    {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_CONTROL, MAKELPARAM(799, 599)},
                    {WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(799, 599)},
                    {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(5, 6)},
                    {WM_MBUTTONUP, 0, MAKELPARAM(5, 6)}},
                   window().Handle());
}

// Without capture, points outside are clamped to the picture; with capture they go out as signed
// 16-bit values, which MAKELPARAM shows as unsigned words.
TEST_F(DesktopInputTest, PositionsOutsideWrapWhileCapturedAndStayOnTheEdgeOtherwise)
{
    SendMouse(QEvent::MouseMove, {-5, -3}, Qt::NoButton, Qt::LeftButton);
    std::vector<MSG> uncaptured = Drain();  // taken now: moves in a row merge into the last
    window().SetCapture();
    // −5 and −3 become 65531 and 65533, their 16-bit forms.
    SendMouse(QEvent::MouseMove, {-5, -3}, Qt::NoButton, Qt::LeftButton);
    // y 900 lies past the 600-line bottom but passes through unchanged while the pointer is
    // captured.
    SendMouse(QEvent::MouseButtonPress, {-1, 900}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    SendMouse(QEvent::MouseButtonRelease, {-1, 900}, Qt::LeftButton, Qt::RightButton);
    window().ReleaseCapture();
    // After ReleaseCapture, (900, −40) is clamped to (799, 0).
    SendMouse(QEvent::MouseButtonRelease, {900, -40}, Qt::RightButton, Qt::NoButton);
    ExpectMessages(uncaptured, {{WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 0)}}, window().Handle());
    ExpectMessages(Drain(),
                   {{WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(65531, 65533)},
                    {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(65535, 900)},
                    {WM_LBUTTONUP, MK_RBUTTON, MAKELPARAM(65535, 900)},
                    {WM_RBUTTONUP, 0, MAKELPARAM(799, 0)}},
                   window().Handle());
}

TEST_F(DesktopInputTest, FullScreenPointerMapsBackToThePicture)
{
    window().SetFullScreen(true);
    Drain();  // lets the switch take effect
    // A wide screen: the 4:3 picture is 1440 x 1080 in the middle, with bars left and right.
    picture().setGeometry(0, 0, 1920, 1080);
    // Lets the resize take effect before the picture's placement is checked.
    Drain();
    // A height of 1080 sets the scale at 1080 / 600 = 1.8, so the picture is 800 × 1.8 = 1440
    // wide, with (1920 − 1440) / 2 = 240 on each side.
    ASSERT_EQ(picture().PictureRect(), QRect(240, 0, 1440, 1080));
    // (960 − 240) / 1.8 = 400 and 540 / 1.8 = 300, the middle of the picture.
    SendMouse(QEvent::MouseMove, {240 + 720, 540}, Qt::NoButton, Qt::NoButton);
    // (1679.9 − 240) / 1.8 ≈ 799.9 and 1079.9 / 1.8 ≈ 599.9 round down to 799 and 599, the last
    // pixel.
    SendMouse(QEvent::MouseButtonPress, {1679.9, 1079.9}, Qt::LeftButton, Qt::LeftButton);
    // Off the picture without capture, x is clamped to 0; y becomes 10 / 1.8 ≈ 5.6, rounded down
    // to 5.
    SendMouse(QEvent::MouseButtonRelease, {100, 10}, Qt::LeftButton, Qt::NoButton);  // on the left bar
    window().SetCapture();
    // (237 − 240) / 1.8 ≈ −1.7 rounds down to −2, sent as 65534 while captured.
    SendMouse(QEvent::MouseMove, {237, 540}, Qt::NoButton, Qt::LeftButton);  // two picture pixels left of it
    ExpectMessages(Drain(),
                   {{WM_MOUSEMOVE, 0, MAKELPARAM(400, 300)},
                    {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(799, 599)},
                    {WM_LBUTTONUP, 0, MAKELPARAM(0, 5)},
                    {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(65534, 300)}},
                   window().Handle());
}

TEST_F(DesktopInputTest, WheelReportsWholeNotchesInTheHighWord)
{
    SendWheel(120);
    SendWheel(-240);
    SendWheel(60);  // half a notch: nothing yet
    // This half notch completes the previous one, so together they make one message of 120.
    SendWheel(60);
    std::vector<MSG> got = Drain();
    // Three messages: 120, −240 and the combined 60 + 60.
    ASSERT_EQ(got.size(), 3u);
    for (const MSG& msg : got)
        EXPECT_EQ(msg.message, WM_MOUSEWHEEL);
    // The delta sits in the high word of wParam as a signed 16-bit value.
    EXPECT_EQ(static_cast<int16_t>(HIWORD(got[0].wParam)), 120);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(got[1].wParam)), -240);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(got[2].wParam)), 120);
}

TEST_F(DesktopInputTest, KeysBecomeVirtualKeyCodes)
{
    struct Case {
        int qtKey;
        WPARAM vk;
    };
    // Letters and digits map to their ASCII codes, and both Return and keypad Enter give
    // VK_RETURN.
    const Case cases[] = {
        {Qt::Key_A, 'A'},          {Qt::Key_Z, 'Z'},          {Qt::Key_0, '0'},           {Qt::Key_9, '9'},
        {Qt::Key_F1, VK_F1},       {Qt::Key_F12, VK_F12},     {Qt::Key_Left, VK_LEFT},    {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},   {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE}, {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_Home, VK_HOME}, {Qt::Key_End, VK_END},
        {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtKey);
        SendKey(QEvent::KeyPress, c.qtKey);
        SendKey(QEvent::KeyRelease, c.qtKey);
        // Key-down lParam carries a repeat count of 1; key-up adds bit 30 (the key was down) and
        // bit 31 (it is being released).
        ExpectMessages(Drain(), {{WM_KEYDOWN, c.vk, 1}, {WM_KEYUP, c.vk, 1 | (LPARAM{3} << 30)}}, window().Handle());
    }
}

TEST_F(DesktopInputTest, AltMakesSystemKeysAndHeldKeysRepeatAsKeyDowns)
{
    // While Alt is held, keys arrive as system key messages with bit 29 set.
    SendKey(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    SendKey(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    SendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::AltModifier);
    // The release of Alt itself still carries bit 29, though no modifier is held by then.
    SendKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    SendKey(QEvent::KeyPress, Qt::Key_Space);
    // The release half of an auto-repeat pair gives no message; the repeated press becomes a
    // second WM_KEYDOWN with bit 30 set.
    SendKey(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, true);  // auto-repeat pair
    SendKey(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
    SendKey(QEvent::KeyPress, Qt::Key_Menu);  // no code in the engine's set
    const LPARAM alt = LPARAM{1} << 29, wasDown = LPARAM{1} << 30, up = LPARAM{1} << 31;
    ExpectMessages(Drain(),
                   {{WM_SYSKEYDOWN, VK_MENU, 1 | alt},
                    {WM_SYSKEYDOWN, VK_RETURN, 1 | alt},
                    {WM_SYSKEYUP, VK_RETURN, 1 | alt | wasDown | up},
                    {WM_SYSKEYUP, VK_MENU, 1 | alt | wasDown | up},
                    {WM_KEYDOWN, VK_SPACE, 1},
                    {WM_KEYDOWN, VK_SPACE, 1 | wasDown}},
                   window().Handle());
}

}  // namespace
}  // namespace platform::test
