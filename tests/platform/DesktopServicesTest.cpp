// The desktop queue merges what the system queue merges; message boxes without a user
// print and take their default; the clock sleeps for real and keeps Qt responsive.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>

#include "DesktopFixture.h"
#include "platform/Encoding.h"
#include "platform/desktop/DesktopClock.h"
#include "platform/desktop/DesktopMessageQueue.h"

namespace platform::test {
namespace {

// Sets only message, wParam and lParam; the queue tests compare just these.
MSG Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    MSG msg;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

// Seven posts come out as five messages. The second WM_PAINT is dropped while the first still
// waits. The two adjacent moves merge into one that keeps the later wParam and lParam. The move
// after the key press stays separate because it does not follow another move. WM_QUIT carries the
// code 7.
TEST(DesktopMessageQueueTest, KeepsOnePaintAndMergesMovesInARow)
{
    DesktopMessageQueue queue;
    queue.Post(Message(WM_PAINT));
    queue.Post(Message(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1)));
    queue.Post(Message(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 2)));
    queue.Post(Message(WM_PAINT));
    queue.Post(Message(WM_KEYDOWN, VK_SPACE));
    queue.Post(Message(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3)));
    queue.PostQuit(7);
    std::vector<MSG> got;
    MSG msg;
    while (queue.Get(msg))
        got.push_back(msg);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].message, WM_PAINT);
    EXPECT_EQ(got[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(got[1].wParam, MK_LBUTTON);
    EXPECT_EQ(got[1].lParam, MAKELPARAM(2, 2));
    EXPECT_EQ(got[2].message, WM_KEYDOWN);
    EXPECT_EQ(got[3].lParam, MAKELPARAM(3, 3));
    EXPECT_EQ(got[4].message, WM_QUIT);
    EXPECT_EQ(got[4].wParam, 7u);

    queue.Post(Message(WM_PAINT));  // the earlier one was taken: a new one may wait
    EXPECT_EQ(queue.size(), 1u);
}

using DesktopMessageBoxTest = DesktopFixture;

// The fixture's host has no user. Each box returns its first button unless MB_DEFBUTTON2 picks the
// second. MB_OK has only one button, so it returns IDOK even with MB_DEFBUTTON2. Each box prints
// its caption and the UTF-8 text to stderr.
TEST_F(DesktopMessageBoxTest, WithoutAUserBoxesPrintAndTakeTheirDefault)
{
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_RETRYCANCEL | MB_ICONERROR, IDRETRY},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
    };
    std::string text = Utf8ToSjis("ゲームを終了します、宜しいですか？");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(window().Handle(), text.c_str(), "ERROR", c.type), c.answer);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: ゲームを終了します、宜しいですか？\n");
    }
}

// A separate host with a real QMessageBox is found as the active modal widget. The text keeps its
// "<b>" tags as given. MB_DEFBUTTON2 makes No the default, yet clicking Yes returns IDYES.
TEST(DesktopMessageBoxInteractiveTest, BoxShowsButtonsIconAndDefaultAndReturnsTheChoice)
{
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    DesktopHost host(argc, argv, DesktopOptions{false});
    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
    QMessageBox::StandardButtons shownButtons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownIcon = box->icon();
        shownButtons = box->standardButtons();
        shownDefault = box->standardButton(box->defaultButton());
        box->button(QMessageBox::Yes)->click();
    });
    std::string text = Utf8ToSjis("<b>上書きしますか？</b>");
    int answer = host.messageBoxes().Show(nullptr, text, "Mirth", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(shownText, QString::fromUtf8("<b>上書きしますか？</b>"));
    EXPECT_EQ(shownIcon, QMessageBox::Question);
    EXPECT_EQ(shownButtons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(shownDefault, QMessageBox::No);
}

using DesktopClockTest = DesktopFixture;

// The elapsed time is subtracted as uint32_t, so a wrapping millisecond counter still gives 30 or
// more. The zero-delay timer firing proves the sleep runs Qt's events.
TEST_F(DesktopClockTest, SleepWaitsAtLeastTheTimeAndDeliversQtEvents)
{
    Clock& clock = host_->clock();
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    uint32_t before = clock.NowMs();
    clock.SleepMs(30);
    EXPECT_GE(static_cast<uint32_t>(clock.NowMs() - before), 30u);
    EXPECT_TRUE(delivered);
}

// The fixture's host is destroyed before the new one with virtual time is built, so only one
// exists at a time. NowMs starts at 0 and grows by exactly each sleep: 33 + 100000 = 100033. The
// 5-second bound shows the long sleep did not really wait.
TEST_F(DesktopClockTest, VirtualTimeMovesOnlyBySleepsAndStillDeliversQtEvents)
{
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    DesktopOptions options;
    options.virtualTime = true;
    host_.reset();
    host_ = std::make_unique<DesktopHost>(argc, argv, options);
    Clock& clock = host_->clock();
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(clock.NowMs(), 0u);
    clock.SleepMs(33);
    clock.SleepMs(100000);
    EXPECT_EQ(clock.NowMs(), 100033u);
    EXPECT_TRUE(delivered);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
}  // namespace platform::test
