// The game's top-level window: a fixed client area with a menu bar above it, or, in full
// screen, a borderless window covering the screen with the picture fitted inside and the
// menu bar laid over its top rows while it is shown. The close box and the application's
// activation become window messages; the engine decides what they do.
#pragma once
#include <QHash>
#include <QMenuBar>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/Host.h"
#include "platform/desktop/PictureWidget.h"
#include "platform/desktop/ScreenSaverInhibitor.h"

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
    // Rebuilds the menu bar; a chosen command becomes WM_COMMAND.
    void SetMenus(const std::vector<MenuEntry>& menus);
    void SetMenuChecked(UINT id, bool checked);
    void SetMenuEnabled(UINT id, bool enabled);
    // The screen saver stays off while this is on and the application is active.
    void InhibitScreenSaver(bool on);
    void Centre();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relayout();
    void OnApplicationState(Qt::ApplicationState state);
    void Post(UINT message, WPARAM wParam);
    void AddEntries(QWidget* menu, const std::vector<MenuEntry>& entries);
    void UpdateInhibit();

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
    QHash<UINT, QAction*> commands_;
    std::unique_ptr<ScreenSaverInhibitor> inhibitor_;
    bool inhibitWanted_ = false;
};

}  // namespace platform
