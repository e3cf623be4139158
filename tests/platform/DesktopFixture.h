// A desktop back end with its window created and shown on Qt's offscreen platform, and
// helpers to feed it Qt events and read back the messages they became.
#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopWindow.h"

namespace platform::test {

class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        host_ = std::make_unique<DesktopHost>(argc, argv, DesktopOptions{true});
        ASSERT_TRUE(host_->window().Create("Mirth", 800, 600));
        host_->window().Show();
        Drain();
    }
    void TearDown() override { host_.reset(); }

    DesktopWindow& window() { return host_->desktopWindow(); }
    MainWindowWidget& top() { return *window().widget(); }
    PictureWidget& picture() { return *top().picture(); }

    // Lets Qt deliver what is pending and returns every message that waits, emptying the queue.
    std::vector<MSG> Drain()
    {
        std::vector<MSG> out;
        MSG msg;
        while (host_->messages().Peek(msg)) {
            host_->messages().Get(msg);
            out.push_back(msg);
        }
        return out;
    }

    void SendMouse(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, pos, picture().mapToGlobal(pos), button, held, modifiers);
        QCoreApplication::sendEvent(&picture(), &event);
    }
    void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(&picture(), &event);
    }
    void SendWheel(int angle, QPointF pos = {10, 10})
    {
        QWheelEvent event(pos, picture().mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&picture(), &event);
    }

    std::unique_ptr<DesktopHost> host_;
};

}  // namespace platform::test
