/*
 * Builds the game's top-level Qt window: a menu bar above a PictureWidget of fixed client size.
 * Menu clicks, close requests and changes in application activity are posted to the shared queue
 * with the engine's handle, as WM_COMMAND, WM_SYSCOMMAND with SC_CLOSE, and WM_ACTIVATEAPP.
 * Relayout is the one place that sizes the bar and the picture, and it runs after changes to the
 * menus, the full-screen state or the size. Screen saver inhibition follows both the engine's
 * request and whether the application is active.
 */
#include "platform/desktop/MainWindowWidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "platform/Encoding.h"

namespace platform {

MainWindowWidget::MainWindowWidget(MessageQueue& queue, HWND handle, int clientWidth, int clientHeight)
    : queue_(queue),
      handle_(handle),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      menuBar_(new QMenuBar(this)),
      picture_(new PictureWidget(queue, handle, clientWidth, clientHeight, this)),
      active_(QGuiApplication::applicationState() == Qt::ApplicationActive),
      inhibitor_(ScreenSaverInhibitor::Create())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_NoSystemBackground);
    // The filter catches actions being added to or removed from the bar, so the layout can follow
    // its height.
    menuBar_->installEventFilter(this);
    // Focus given to the window goes to the picture.
    setFocusProxy(picture_);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { OnApplicationState(state); });
    Relayout();
}

int MainWindowWidget::MenuBarHeight() const
{
    // An empty bar counts as zero height, so a game without menus gets no bar row.
    return menuBar_->actions().isEmpty() ? 0 : menuBar_->sizeHint().height();
}

void MainWindowWidget::SetFullScreen(bool on)
{
    // A repeated request is ignored, so the saved windowed geometry is never overwritten by the
    // full-screen one.
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    if (on) {
        windowedGeometry_ = geometry();
        // Full screen always starts with the bar hidden, whatever SetMenuBarShown said before.
        menuShownInFullScreen_ = false;
        // The fixed size set by Relayout is lifted; otherwise the window could not grow to fill
        // the screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        // This Relayout restores the fixed windowed size before the saved geometry is applied; the
        // Relayout after the branch then runs in either case.
        Relayout();
        setGeometry(windowedGeometry_);
    }
    Relayout();
}

void MainWindowWidget::SetMenuBarShown(bool shown)
{
    // Consulted only in full screen; in a normal window the bar shows whenever it has entries.
    menuShownInFullScreen_ = shown;
    Relayout();
}

void MainWindowWidget::Relayout()
{
    int menuHeight = MenuBarHeight();
    if (!fullScreen_) {
        // In a normal window the bar takes the top rows, and the window is exactly the client plus
        // the bar; a 640×480 client with a 20-pixel bar gives a 640×500 window.
        menuBar_->setVisible(menuHeight > 0);
        menuBar_->setGeometry(0, 0, clientWidth_, menuHeight);
        picture_->setGeometry(0, menuHeight, clientWidth_, clientHeight_);
        setFixedSize(clientWidth_, clientHeight_ + menuHeight);
        return;
    }
    // The picture keeps its place; a shown menu bar covers its top rows.
    picture_->setGeometry(rect());
    // In full screen the bar stretches to the whole width, but only when it is both requested and
    // non-empty.
    bool showMenu = menuShownInFullScreen_ && menuHeight > 0;
    if (showMenu) {
        menuBar_->setGeometry(0, 0, width(), menuHeight);
        menuBar_->raise();
    }
    menuBar_->setVisible(showMenu);
}

void MainWindowWidget::SetMenus(const std::vector<MenuEntry>& menus)
{
    // The lookup is emptied along with the bar, so only the new entries can be found by id.
    commands_.clear();
    menuBar_->clear();
    AddEntries(menuBar_, menus);
}

void MainWindowWidget::AddEntries(QWidget* menu, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        if (entry.separator) {
            auto* separator = new QAction(menu);
            separator->setSeparator(true);
            menu->addAction(separator);
            continue;
        }
        const QString caption = QString::fromStdString(SjisToUtf8(entry.caption));
        if (!entry.children.empty()) {
            // An entry with children becomes a submenu filled recursively; its own id and its
            // checked and enabled flags are not used.
            auto* submenu = new QMenu(caption, menu);
            AddEntries(submenu, entry.children);
            menu->addAction(submenu->menuAction());
            continue;
        }
        auto* action = new QAction(caption, menu);
        // Every command is checkable, so the engine can tick any of them later.
        action->setCheckable(true);
        action->setChecked(entry.checked);
        action->setEnabled(entry.enabled);
        const UINT id = entry.id;
        // The engine owns the check marks; a click must not flip them on its own.
        connect(action, &QAction::triggered, this, [this, action, id] {
            // triggered has already flipped the check mark, so it is flipped back, and the engine
            // sets it through SetMenuChecked.
            action->setChecked(!action->isChecked());
            Post(WM_COMMAND, id);
        });
        menu->addAction(action);
        // A duplicate id replaces the earlier action in the lookup, so SetMenuChecked and
        // SetMenuEnabled reach only the last one, though both still post the same command.
        commands_.insert(id, action);
    }
}

void MainWindowWidget::SetMenuChecked(UINT id, bool checked)
{
    // An unknown id is ignored, since value() gives null for it.
    if (QAction* action = commands_.value(id)) action->setChecked(checked);
}

void MainWindowWidget::SetMenuEnabled(UINT id, bool enabled)
{
    if (QAction* action = commands_.value(id)) action->setEnabled(enabled);
}

void MainWindowWidget::InhibitScreenSaver(bool on)
{
    inhibitWanted_ = on;
    UpdateInhibit();
}

void MainWindowWidget::UpdateInhibit()
{
    // The screen saver is inhibited only while the engine asks for it and the application is
    // active.
    if (inhibitor_) inhibitor_->SetInhibited(inhibitWanted_ && active_);
}

void MainWindowWidget::Centre()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // In full screen, or without any screen, the window stays where it is.
    if (!screen || fullScreen_) return;
    QRect frame = frameGeometry();
    // The frame, title bar included, is centred in the part of the screen that panels leave free.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindowWidget::closeEvent(QCloseEvent* event)
{
    // The close button never closes the window itself; the engine receives SC_CLOSE and decides
    // what to do.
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
    // A repeated state posts nothing.
    if (active == active_)
        return;
    active_ = active;
    UpdateInhibit();
    Post(WM_ACTIVATEAPP, active ? 1 : 0);
}

void MainWindowWidget::Post(UINT message, WPARAM wParam)
{
    MSG msg;
    // Every message carries the engine's handle for this window.
    msg.hwnd = handle_;
    msg.message = message;
    msg.wParam = wParam;
    queue_.Post(msg);
}

}  // namespace platform
