// The game window on the desktop: the engine's view of the Qt top-level window.
#pragma once
#include <memory>

#include "platform/Host.h"
#include "platform/desktop/MainWindowWidget.h"

namespace platform {

class DesktopWindow : public Window {
public:
    explicit DesktopWindow(MessageQueue& queue) : queue_(queue) {}
    ~DesktopWindow() override;

    bool Create(std::string_view title, int clientWidth, int clientHeight) override;
    void Destroy() override;
    HWND Handle() const override;
    void Show() override;
    void Present(const SurfaceView& frame, int x, int y, int w, int h) override;
    void SetFullScreen(bool on) override;
    bool IsFullScreen() const override;
    void SetCapture() override;
    void ReleaseCapture() override;
    bool SaveScreenshot(const std::string& nativePath) override;
    void GetScreenSize(int& width, int& height) const override;
    int MenuBarHeight() const override;
    void SetMenuBarShown(bool shown) override;
    void SetMenu(const std::vector<MenuEntry>& menus) override;
    void SetMenuChecked(UINT id, bool checked) override;
    void SetMenuEnabled(UINT id, bool enabled) override;
    void InhibitScreenSaver(bool on) override;
    void Centre() override;
    void BringToForeground() override;
    bool GetPointerPosition(int& x, int& y) const override;
    bool SetPointerPosition(int x, int y) override;

    // The Qt window while it exists, else null: the owner of dialogs and the place of the menus.
    MainWindowWidget* widget() const { return widget_.get(); }

private:
    // True where the windowing system lets programs place the pointer.
    static bool CanMovePointer();

    MessageQueue& queue_;
    std::unique_ptr<MainWindowWidget> widget_;
    bool pointerRefusalLogged_ = false;
};

}  // namespace platform
