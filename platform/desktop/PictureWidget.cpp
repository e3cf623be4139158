/*
 * Keeps its own copy of the presented picture, repaints only what changed, and turns Qt input into
 * window messages posted to the engine's queue under the game's window handle. Present copies a
 * rectangle of the frame and records the widget area it covers in requested_, so paintEvent can
 * tell a repaint it asked for from an exposure and answer the latter with WM_PAINT. Pointer
 * positions pass through PictureRect and ToClient into picture pixels. Wheel movement is saved up
 * into whole notches. Keys become virtual-key messages carrying the usual lParam bits.
 */
#include "platform/desktop/PictureWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/desktop/FrameCopy.h"
#include "platform/desktop/VirtualKeys.h"

namespace platform {
namespace {

// One notch in the units of QWheelEvent::angleDelta (eighths of a degree, 15 degrees a notch),
// which are also the units of WM_MOUSEWHEEL's delta.
constexpr int kWheelNotch = 120;

// Key-message lParam flags: context (Alt held), previous state (down), transition (up).
constexpr LPARAM kAltContext = LPARAM{1} << 29;
constexpr LPARAM kWasDown = LPARAM{1} << 30;
constexpr LPARAM kReleasing = LPARAM{1} << 31;

// The casts keep the low 16 bits of each coordinate, so x = -3 becomes 0xFFFD in the low word; y
// goes into the high word.
LPARAM PackPoint(int x, int y)
{
    return MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

}  // namespace

PictureWidget::PictureWidget(MessageQueue& queue, HWND handle, int clientWidth, int clientHeight, QWidget* parent)
    : QWidget(parent), queue_(queue), handle_(handle), picture_(clientWidth, clientHeight, QImage::Format_RGB32)
{
    // Any paint before the first Present shows black rather than uninitialised pixels.
    picture_.fill(Qt::black);
    // Without tracking, Qt delivers moves only while a button is held, and WM_MOUSEMOVE would stop
    // whenever the buttons are up.
    setMouseTracking(true);
    // The widget must take focus from both a click and Tab to receive the key events it forwards.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel, bars included, so Qt can skip erasing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::Present(const SurfaceView& frame, int x, int y, int w, int h)
{
    // An empty result means nothing changed, so no update is scheduled and requested_ is left
    // alone.
    QRect changed = CopyFrameRect(frame, QRect(x, y, w, h), picture_);
    if (changed.isEmpty())
        return;
    QRect widgetRect = WidgetRectOf(changed);
    // Several updates can be merged into one paint, so the requests build up until paintEvent
    // clears them.
    requested_ += widgetRect;
    update(widgetRect);
}

QRect PictureWidget::PictureRect() const
{
    // Example: a 640x480 picture in a 1920x1080 widget fits as 1440x1080 and sits at (240, 0).
    QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    // Integer halving centres it; an odd leftover pixel ends up on the right or bottom edge.
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QPoint PictureWidget::ToClient(const QPointF& widgetPos) const
{
    QRect target = PictureRect();
    // A widget of zero size has no picture area, and returning (0,0) avoids dividing by zero
    // below.
    if (target.isEmpty())
        return {};
    // Example: with the picture at (240,0,1440,1080) and 640 pixels wide, widget x 960 gives
    // (960-240)*640/1440 = 320.
    double x = (widgetPos.x() - target.x()) * picture_.width() / target.width();
    double y = (widgetPos.y() - target.y()) * picture_.height() / target.height();
    // Floor rather than truncation keeps positions just left of or above the picture negative:
    // -0.5 becomes -1, not 0.
    return QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

QRect PictureWidget::WidgetRectOf(const QRect& clientRect) const
{
    QRect target = PictureRect();
    // When the picture is drawn at 1:1, a plain offset maps the rectangle.
    if (target.size() == picture_.size())
        return clientRect.translated(target.topLeft());
    // Scale factors from picture pixels to widget pixels, e.g. 1440/640 = 2.25 in the example
    // above.
    double sx = double(target.width()) / picture_.width();
    double sy = double(target.height()) / picture_.height();
    QRectF scaled(target.x() + clientRect.x() * sx, target.y() + clientRect.y() * sy, clientRect.width() * sx,
                  clientRect.height() * sy);
    // toAlignedRect rounds outward to whole pixels. The extra pixel on each side covers neighbours
    // that smoothing blends in.
    return scaled.toAlignedRect().adjusted(-1, -1, 1, 1);  // smoothing reaches a neighbour
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    // Whatever was not asked for by Present was exposed, and the window is told so.
    bool exposed = !(event->region() - requested_).isEmpty();
    // Cleared now, so the next paint is compared only with requests made after this one.
    requested_ = QRegion();

    QPainter painter(this);
    QRect target = PictureRect();
    // The letterbox or pillarbox bars around the picture are painted black.
    for (const QRect& bar : QRegion(rect()) - target)
        painter.fillRect(bar, Qt::black);
    // Smoothing is used only when the picture is scaled; at 1:1 a plain draw keeps pixels sharp.
    if (target.size() == picture_.size()) {
        painter.drawImage(target.topLeft(), picture_);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture_);
    }
    if (exposed)
        Post(WM_PAINT, 0, 0);
}

void PictureWidget::PostMouse(UINT message, QMouseEvent* event)
{
    QPoint client = ToClient(event->position());
    // Example: in full screen, the pointer over the left bar gives a negative x, which becomes 0
    // unless the mouse is captured.
    if (!captured_) {
        client.setX(std::clamp(client.x(), 0, picture_.width() - 1));
        client.setY(std::clamp(client.y(), 0, picture_.height() - 1));
    }
    // MouseKeyState reads Qt's button state after the event: a press already includes its button,
    // and a release no longer does.
    Post(message, MouseKeyState(event->buttons(), event->modifiers()), PackPoint(client.x(), client.y()));
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    PostMouse(WM_MOUSEMOVE, event);
}

void PictureWidget::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: PostMouse(WM_LBUTTONDOWN, event); break;
    case Qt::RightButton: PostMouse(WM_RBUTTONDOWN, event); break;
    case Qt::MiddleButton: PostMouse(WM_MBUTTONDOWN, event); break;
    // Other buttons have no message here and are ignored, so Qt passes them on to the parent.
    default: event->ignore(); break;
    }
}

// The game's window class does not ask for double clicks, so the second press of one is
// an ordinary press.
void PictureWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: PostMouse(WM_LBUTTONUP, event); break;
    case Qt::RightButton: PostMouse(WM_RBUTTONUP, event); break;
    case Qt::MiddleButton: PostMouse(WM_MBUTTONUP, event); break;
    default: event->ignore(); break;
    }
}

void PictureWidget::wheelEvent(QWheelEvent* event)
{
    // Fine-grained wheels and touchpads report fractions of a notch; the game counts notches.
    wheelRest_ += event->angleDelta().y();
    // Example: a touchpad sending 40 at a time posts nothing at 40 and 80, then one notch at 120,
    // leaving a rest of 0. Division truncates toward zero, so -130 gives -1 notch and a rest of
    // -10.
    int notches = wheelRest_ / kWheelNotch;
    if (notches == 0)
        return;
    wheelRest_ -= notches * kWheelNotch;
    // The signed delta goes into 16 bits: -1 notch is -120, which becomes 0xFF88.
    auto delta = static_cast<uint16_t>(static_cast<int16_t>(notches * kWheelNotch));
    // The key state goes in the low word and the delta in the high word, as in WM_MOUSEWHEEL.
    WPARAM wParam = MouseKeyState(event->buttons(), event->modifiers()) | (WPARAM{delta} << 16);
    QPoint screen = event->globalPosition().toPoint();  // this message carries screen coordinates
    Post(WM_MOUSEWHEEL, wParam, PackPoint(screen.x(), screen.y()));
}

void PictureWidget::PostKey(QKeyEvent* event, bool down)
{
    // 0 means no virtual key. Such keys are ignored so Qt hands them to the parent.
    WPARAM key = VirtualKeyFromQt(event->key());
    if (key == 0) {
        event->ignore();
        return;
    }
    // Alt itself, or any key with Alt held, becomes a system key message, e.g. Alt+X gives
    // WM_SYSKEYDOWN.
    bool system = key == VK_MENU || (event->modifiers() & Qt::AltModifier);
    LPARAM lParam = 1;  // repeat count
    if (system)
        lParam |= kAltContext;
    // Previous-state bit: always set on release, and on a key-down only when it is an auto-repeat
    // of a key already down.
    if (!down || event->isAutoRepeat())
        lParam |= kWasDown;
    // The transition bit is set on release only.
    if (!down)
        lParam |= kReleasing;
    // Four messages, chosen by up or down and by system or not.
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    Post(message, key, lParam);
}

void PictureWidget::keyPressEvent(QKeyEvent* event)
{
    PostKey(event, true);
}

void PictureWidget::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats as further key-downs only: the engine sees one key-up, on release.
    if (event->isAutoRepeat())
        return;
    PostKey(event, false);
}

void PictureWidget::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = handle_;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    queue_.Post(msg);
}

}  // namespace platform
