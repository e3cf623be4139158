// SIGTERM and SIGINT reach the game as WM_CLOSE through the Qt event loop, closing a modal
// dialog that would otherwise hold the close back.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDialog>
#include <QTimer>
#include <memory>

#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopWindow.h"

namespace platform {
namespace {

class TerminationSignalsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        DesktopOptions options;
        options.nonInteractive = true;
        options.withoutSound = true;
        options.closeOnTerminationSignals = true;
        host_ = std::make_unique<DesktopHost>(argc, argv, options);
        ASSERT_TRUE(host_->window().Create("Mirth", 800, 600));
        host_->window().Show();
    }

    // The close messages waiting after Qt delivered what is pending.
    int ClosesWaiting()
    {
        int closes = 0;
        MSG msg;
        while (host_->messages().Peek(msg)) {
            host_->messages().Get(msg);
            if (msg.message == WM_CLOSE && msg.hwnd == host_->window().Handle())
                ++closes;
        }
        return closes;
    }

    std::unique_ptr<DesktopHost> host_;
};

TEST_P(TerminationSignalsTest, BecomesOneCloseMessage)
{
    ClosesWaiting();
    ASSERT_EQ(raise(GetParam()), 0);
    EXPECT_EQ(ClosesWaiting(), 1);
    EXPECT_EQ(ClosesWaiting(), 0);
}

TEST_P(TerminationSignalsTest, ClosesAModalDialogFirst)
{
    ClosesWaiting();
    QDialog dialog(host_->desktopWindow().widget());
    QTimer::singleShot(0, [this] { raise(GetParam()); });
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.accept(); });  // should it stay open
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(ClosesWaiting(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
}  // namespace platform
