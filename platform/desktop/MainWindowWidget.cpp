#include "platform/desktop/MainWindowWidget.h"

#include <QCloseEvent>
#include <QGuiApplication>

namespace platform {

MainWindowWidget::MainWindowWidget(MessageQueue& queue, HWND handle, int clientWidth, int clientHeight)
    : queue_(queue),
      handle_(handle),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      menuBar_(new QMenuBar(this)),
      picture_(new PictureWidget(queue, handle, clientWidth, clientHeight, this)),
      active_(QGuiApplication::applicationState() == Qt::ApplicationActive)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_NoSystemBackground);
    menuBar_->installEventFilter(this);
    setFocusProxy(picture_);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { OnApplicationState(state); });
    Relayout();
}

int MainWindowWidget::MenuBarHeight() const
{
    return menuBar_->actions().isEmpty() ? 0 : menuBar_->sizeHint().height();
}

void MainWindowWidget::SetFullScreen(bool on)
{
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    if (on) {
        windowedGeometry_ = geometry();
        menuShownInFullScreen_ = false;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        Relayout();
        setGeometry(windowedGeometry_);
    }
    Relayout();
}

void MainWindowWidget::SetMenuBarShown(bool shown)
{
    menuShownInFullScreen_ = shown;
    Relayout();
}

void MainWindowWidget::Relayout()
{
    int menuHeight = MenuBarHeight();
    if (!fullScreen_) {
        menuBar_->setVisible(menuHeight > 0);
        menuBar_->setGeometry(0, 0, clientWidth_, menuHeight);
        picture_->setGeometry(0, menuHeight, clientWidth_, clientHeight_);
        setFixedSize(clientWidth_, clientHeight_ + menuHeight);
        return;
    }
    // The picture keeps its place; a shown menu bar covers its top rows.
    picture_->setGeometry(rect());
    bool showMenu = menuShownInFullScreen_ && menuHeight > 0;
    if (showMenu) {
        menuBar_->setGeometry(0, 0, width(), menuHeight);
        menuBar_->raise();
    }
    menuBar_->setVisible(showMenu);
}

void MainWindowWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Post(WM_SYSCOMMAND, SC_CLOSE);
}

void MainWindowWidget::resizeEvent(QResizeEvent*)
{
    Relayout();
}

bool MainWindowWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The bar learns its new size only after handling the change itself.
    if (watched == menuBar_ && (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved))
        QMetaObject::invokeMethod(this, [this] { Relayout(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void MainWindowWidget::OnApplicationState(Qt::ApplicationState state)
{
    bool active = state == Qt::ApplicationActive;
    if (active == active_)
        return;
    active_ = active;
    Post(WM_ACTIVATEAPP, active ? 1 : 0);
}

void MainWindowWidget::Post(UINT message, WPARAM wParam)
{
    MSG msg;
    msg.hwnd = handle_;
    msg.message = message;
    msg.wParam = wParam;
    queue_.Post(msg);
}

}  // namespace platform
