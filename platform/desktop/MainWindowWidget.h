// The game's top-level window: a fixed client area with a menu bar above it, or, in full
// screen, a borderless window covering the screen with the picture fitted inside and the
// menu bar laid over its top rows while it is shown. The close box and the application's
// activation become window messages; the engine decides what they do.
#pragma once
#include <QMenuBar>
#include <QWidget>

#include "platform/Host.h"
#include "platform/desktop/PictureWidget.h"

namespace platform {

class MainWindowWidget : public QWidget {
public:
    MainWindowWidget(MessageQueue& queue, HWND handle, int clientWidth, int clientHeight);

    PictureWidget* picture() const { return picture_; }
    // Empty until the menus are built; the window makes room for it once it holds any.
    QMenuBar* menuBar() const { return menuBar_; }
    int MenuBarHeight() const;

    void SetFullScreen(bool on);
    bool IsFullScreen() const { return fullScreen_; }
    void SetMenuBarShown(bool shown);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relayout();
    void OnApplicationState(Qt::ApplicationState state);
    void Post(UINT message, WPARAM wParam);

    MessageQueue& queue_;
    HWND handle_;
    int clientWidth_;
    int clientHeight_;
    QMenuBar* menuBar_;
    PictureWidget* picture_;
    bool fullScreen_ = false;
    bool menuShownInFullScreen_ = false;
    bool active_;
    QRect windowedGeometry_;
};

}  // namespace platform
