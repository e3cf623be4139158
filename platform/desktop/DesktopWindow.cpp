/*
 * Adapts the engine's Window interface to a MainWindowWidget that exists only between Create and
 * Destroy; without that widget, every call does nothing or returns false, zero or null. The
 * engine's handle is this object's own address, so an owner compared against Handle() identifies
 * this window. Pointer queries and moves go through the picture widget, which maps between engine
 * client coordinates and widget positions.
 */
#include "platform/desktop/DesktopWindow.h"

#include <cstdio>

#include <QCursor>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>

#include "platform/Encoding.h"

namespace platform {

DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::Create(std::string_view title, int clientWidth, int clientHeight)
{
    // A zero or negative client size creates no widget and fails.
    if (clientWidth <= 0 || clientHeight <= 0)
        return false;
    // The widget posts to the shared queue with this object's address as each message's hwnd.
    widget_ = std::make_unique<MainWindowWidget>(queue_, reinterpret_cast<HWND>(this), clientWidth, clientHeight);
    widget_->setWindowTitle(QString::fromStdString(SjisToUtf8(title)));
    return true;
}

void DesktopWindow::Destroy()
{
    widget_.reset();
}

HWND DesktopWindow::Handle() const
{
    // The handle is null before Create and after Destroy, so owners compared against it match only
    // a live window.
    return widget_ ? reinterpret_cast<HWND>(const_cast<DesktopWindow*>(this)) : nullptr;
}

void DesktopWindow::Show()
{
    if (!widget_)
        return;
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
    // Keyboard focus goes to the picture widget.
    widget_->picture()->setFocus();
}

void DesktopWindow::Present(const SurfaceView& frame, int x, int y, int w, int h)
{
    if (widget_)
        widget_->picture()->Present(frame, x, y, w, h);
}

void DesktopWindow::SetFullScreen(bool on)
{
    if (widget_)
        widget_->SetFullScreen(on);
}

bool DesktopWindow::IsFullScreen() const
{
    return widget_ && widget_->IsFullScreen();
}

void DesktopWindow::SetCapture()
{
    if (widget_)
        widget_->picture()->SetCaptured(true);
}

void DesktopWindow::ReleaseCapture()
{
    if (widget_)
        widget_->picture()->SetCaptured(false);
}

bool DesktopWindow::SaveScreenshot(const std::string& nativePath)
{
    if (!widget_)
        return false;
    QSaveFile file(QString::fromStdString(nativePath));  // replaced whole or not at all
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The picture is encoded as PNG into the temporary file; on failure, cancelWriting leaves any
    // existing file untouched.
    if (!widget_->picture()->picture().save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void DesktopWindow::GetScreenSize(int& width, int& height) const
{
    // Before Create the primary screen is measured; with no screen at all, the invalid QSize
    // yields -1 for both width and height.
    QScreen* screen = widget_ ? widget_->screen() : QGuiApplication::primaryScreen();
    QSize size = screen ? screen->geometry().size() : QSize();
    width = size.width();
    height = size.height();
}

int DesktopWindow::MenuBarHeight() const
{
    return widget_ ? widget_->MenuBarHeight() : 0;
}

void DesktopWindow::SetMenuBarShown(bool shown)
{
    if (widget_)
        widget_->SetMenuBarShown(shown);
}

void DesktopWindow::SetMenu(const std::vector<MenuEntry>& menus)
{
    if (widget_)
        widget_->SetMenus(menus);
}

void DesktopWindow::SetMenuChecked(UINT id, bool checked)
{
    if (widget_)
        widget_->SetMenuChecked(id, checked);
}

void DesktopWindow::SetMenuEnabled(UINT id, bool enabled)
{
    if (widget_)
        widget_->SetMenuEnabled(id, enabled);
}

void DesktopWindow::InhibitScreenSaver(bool on)
{
    if (widget_)
        widget_->InhibitScreenSaver(on);
}

void DesktopWindow::Centre()
{
    if (widget_)
        widget_->Centre();
}

void DesktopWindow::BringToForeground()
{
    if (!widget_)
        return;
    widget_->raise();
    widget_->activateWindow();
}

}  // namespace platform

namespace platform {

bool DesktopWindow::CanMovePointer()
{
    // Wayland gives programs no say over the pointer; the offscreen and minimal platforms
    // have none.
    const QString name = QGuiApplication::platformName();
    return !(name.startsWith(QLatin1String("wayland")) || name == QLatin1String("offscreen") ||
             name == QLatin1String("minimal"));
}

bool DesktopWindow::GetPointerPosition(int& x, int& y) const
{
    if (!widget_) return false;
    const PictureWidget* picture = widget_->picture();
    // The global cursor position is mapped into the picture widget and then converted by the
    // picture into engine client coordinates.
    const QPoint client = picture->ToClient(QPointF(picture->mapFromGlobal(QCursor::pos())));
    x = client.x();
    y = client.y();
    return true;
}

bool DesktopWindow::SetPointerPosition(int x, int y)
{
    if (!widget_) return false;
    if (!CanMovePointer()) {
        // The refusal is printed once per window object; later refusals only return false.
        if (!pointerRefusalLogged_)
            std::fprintf(stderr, "pointer: the %s desktop does not let programs move the pointer, which stays where it is\n",
                         QGuiApplication::platformName().toUtf8().constData());
        pointerRefusalLogged_ = true;
        return false;
    }
    const PictureWidget* picture = widget_->picture();
    // The engine's 1×1 cell is mapped to its rectangle in the widget, and the top-left corner of
    // that rectangle becomes the pointer's global position.
    const QRect cell = picture->WidgetRectOf(QRect(x, y, 1, 1));
    QCursor::setPos(picture->mapToGlobal(cell.topLeft()));
    return true;
}

}  // namespace platform
