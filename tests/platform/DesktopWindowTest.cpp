// The window's modes and the messages the window itself sends: full screen and back, the
// menu bar's place, the close box, activation and exposure.
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "DesktopFixture.h"
#include "platform/Encoding.h"

namespace platform::test {
namespace {

using DesktopWindowTest = DesktopFixture;

// Keeps only the message ids, so a test can compare the kinds and order of what the window posted.
std::vector<UINT> MessagesOf(const std::vector<MSG>& msgs)
{
    std::vector<UINT> out;
    for (const MSG& msg : msgs)
        out.push_back(msg.message);
    return out;
}

// The offscreen platform, like Wayland, gives programs no say over the pointer: moving it is
// refused, reading it still works.
TEST_F(DesktopWindowTest, PointerMovesAreRefusedWhereTheDesktopForbidsThem)
{
    // Other platforms may allow pointer moves, so the test only runs on offscreen. Reading must
    // succeed, and both moves must be refused.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "needs the offscreen platform";
    int x = -1;
    int y = -1;
    EXPECT_TRUE(window().GetPointerPosition(x, y));
    EXPECT_FALSE(window().SetPointerPosition(10, 10));
    EXPECT_FALSE(window().SetPointerPosition(20, 20));
}

// The window is moved first, so restoring is checked for its position as well as its 800x600 size.
// In full screen the window matches its screen's geometry, the picture fills it, and GetScreenSize
// reports the same size.
TEST_F(DesktopWindowTest, FullScreenTwiceRestoresTheWindow)
{
    top().move(100, 80);
    Drain();
    QRect windowed = top().geometry();
    ASSERT_EQ(windowed.size(), QSize(800, 600));
    ASSERT_EQ(picture().geometry(), QRect(0, 0, 800, 600));

    window().SetFullScreen(true);
    Drain();
    EXPECT_TRUE(window().IsFullScreen());
    EXPECT_EQ(top().geometry(), top().screen()->geometry());
    EXPECT_EQ(picture().geometry(), top().rect());
    int screenWidth = 0, screenHeight = 0;
    window().GetScreenSize(screenWidth, screenHeight);
    EXPECT_EQ(QSize(screenWidth, screenHeight), top().screen()->geometry().size());

    window().SetFullScreen(false);
    Drain();
    EXPECT_FALSE(window().IsFullScreen());
    EXPECT_EQ(top().geometry(), windowed);
    EXPECT_EQ(picture().geometry(), QRect(0, 0, 800, 600));
}

// With no menus the bar is hidden and counts 0. Adding one makes the window taller by the bar's
// height and keeps the 800x600 picture below it. In full screen the bar starts hidden.
// SetMenuBarShown lays it over the top of the picture without moving the picture. Leaving full
// screen shows it again above the picture.
TEST_F(DesktopWindowTest, MenuBarSitsAboveTheClientAreaAndOverTheFullScreenPicture)
{
    EXPECT_EQ(window().MenuBarHeight(), 0);
    EXPECT_FALSE(top().menuBar()->isVisible());

    top().menuBar()->addMenu("Game");
    Drain();
    int menuHeight = window().MenuBarHeight();
    ASSERT_GT(menuHeight, 0);
    EXPECT_TRUE(top().menuBar()->isVisible());
    EXPECT_EQ(top().size(), QSize(800, 600 + menuHeight));
    EXPECT_EQ(picture().geometry(), QRect(0, menuHeight, 800, 600));

    window().SetFullScreen(true);
    Drain();
    EXPECT_FALSE(top().menuBar()->isVisible());
    window().SetMenuBarShown(true);
    EXPECT_TRUE(top().menuBar()->isVisible());
    EXPECT_EQ(top().menuBar()->geometry(), QRect(0, 0, top().width(), menuHeight));
    EXPECT_EQ(picture().geometry(), top().rect());  // the picture does not move
    window().SetMenuBarShown(false);
    EXPECT_FALSE(top().menuBar()->isVisible());

    window().SetFullScreen(false);
    Drain();
    EXPECT_TRUE(top().menuBar()->isVisible());
    EXPECT_EQ(picture().geometry(), QRect(0, menuHeight, 800, 600));
}

// The expectations show how each entry is read. 40015 is checked, 40102 is disabled, and the empty
// middle entry becomes a separator. Its texts are Shift-JIS and are shown as UTF-8, keeping "&O"
// as Qt's mnemonic marker.
TEST_F(DesktopWindowTest, MenusFromTheEngineShowInUtf8AndTheirCommandsComeBack)
{
    MenuEntry screen{0, Utf8ToSjis("ｽｸﾘｰﾝ"), false, true, false,
                     {{40015, Utf8ToSjis("ｳｲﾝﾄﾞｳ"), true, true, false, {}},
                      {40016, Utf8ToSjis("ﾌﾙｽｸﾘｰﾝ"), false, true, false, {}}}};
    MenuEntry game{0, Utf8ToSjis("ｵﾌﾟｼｮﾝ(&O)"), false, true, false,
                   {screen, MenuEntry{0, "", false, true, true, {}}, {40102, Utf8ToSjis("セーブ(&S)"), false, false, false, {}}}};
    window().SetMenu({game});
    Drain();
    ASSERT_GT(window().MenuBarHeight(), 0);
    const QList<QAction*> top = this->top().menuBar()->actions();
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0]->text(), QString::fromUtf8("ｵﾌﾟｼｮﾝ(&O)"));
    const QList<QAction*> items = top[0]->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isSeparator());
    QAction* save = items[2];
    EXPECT_FALSE(save->isEnabled());
    QAction* windowed = items[0]->menu()->actions()[0];
    EXPECT_TRUE(windowed->isChecked());

    // A choice posts the command and leaves the mark to the engine.
    windowed->trigger();
    // One trigger posts exactly one WM_COMMAND, with the id in LOWORD of wParam. The check mark
    // changes only when the engine calls SetMenuChecked.
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_COMMAND);
    EXPECT_EQ(LOWORD(got[0].wParam), 40015);
    EXPECT_TRUE(windowed->isChecked());
    window().SetMenuChecked(40015, false);
    window().SetMenuEnabled(40102, true);
    EXPECT_FALSE(windowed->isChecked());
    EXPECT_TRUE(save->isEnabled());
}

// The close box becomes WM_SYSCOMMAND with SC_CLOSE addressed to the window's handle. The window
// stays visible, because closing is left to the engine.
TEST_F(DesktopWindowTest, CloseBoxAsksTheEngineAndKeepsTheWindow)
{
    top().close();
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(got[0].wParam, SC_CLOSE);
    EXPECT_EQ(got[0].hwnd, window().Handle());
    EXPECT_TRUE(top().isVisible());
}

// The first Drain clears what the starting Inactive state posts. Then two Active signals make one
// WM_ACTIVATEAPP with wParam 1. Hidden followed by Inactive makes one with wParam 0, because both
// count as not active.
TEST_F(DesktopWindowTest, ActivationChangesOfTheApplicationArriveOnce)
{
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Drain();
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[1].message, WM_ACTIVATEAPP);
    EXPECT_EQ(got[1].wParam, 0u);
}

TEST_F(DesktopWindowTest, ExposureSendsPaintButPresentingDoesNot)
{
    // The window is re-created so the first exposure from Show can be observed as a single
    // WM_PAINT.
    window().Destroy();
    ASSERT_TRUE(window().Create("Mirth", 800, 600));
    window().Show();
    EXPECT_EQ(MessagesOf(Drain()), std::vector<UINT>{WM_PAINT});

    std::vector<uint8_t> pixels(800 * 600 * 4, 0x80);
    // The view is pixels, width, height, pitch and format; here 4 bytes per pixel in format 8888.
    // Presenting posts no messages.
    window().Present({pixels.data(), 800, 600, 800 * 4, 8888}, 100, 100, 50, 50);
    EXPECT_EQ(MessagesOf(Drain()), std::vector<UINT>{});

    picture().update(0, 0, 10, 10);  // as when another window uncovers a corner
    EXPECT_EQ(MessagesOf(Drain()), std::vector<UINT>{WM_PAINT});
}

TEST_F(DesktopWindowTest, TitleIsGivenInShiftJis)
{
    // The window is re-created with a Shift-JIS title, which Qt must show decoded as UTF-8.
    window().Destroy();
    ASSERT_TRUE(window().Create(Utf8ToSjis("コルヴァルディス ～体験版～"), 800, 600));
    EXPECT_EQ(top().windowTitle(), QString::fromUtf8("コルヴァルディス ～体験版～"));
}

TEST_F(DesktopWindowTest, WindowCallsBeforeCreateOrAfterDestroyDoNothing)
{
    // After Destroy the handle is null and each call is ignored. Present posts nothing, full
    // screen stays off, a screenshot fails and the menu bar counts 0.
    window().Destroy();
    EXPECT_EQ(window().Handle(), nullptr);
    std::vector<uint8_t> pixels(16, 0);
    window().Present({pixels.data(), 2, 2, 8, 8888}, 0, 0, 2, 2);
    window().SetFullScreen(true);
    EXPECT_FALSE(window().IsFullScreen());
    EXPECT_FALSE(window().SaveScreenshot("/nonexistent/shot.png"));
    EXPECT_EQ(window().MenuBarHeight(), 0);
}

}  // namespace
}  // namespace platform::test
