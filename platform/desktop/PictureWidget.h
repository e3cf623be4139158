// The client area: shows the presented picture (scaled to fit, centred, when the widget is
// larger than the picture, as in full screen) and turns the pointer and the keyboard into
// window messages with client coordinates of the picture.
#pragma once
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/Host.h"

namespace platform {

class PictureWidget : public QWidget {
public:
    PictureWidget(MessageQueue& queue, HWND handle, int clientWidth, int clientHeight, QWidget* parent);

    void Present(const SurfaceView& frame, int x, int y, int w, int h);
    const QImage& picture() const { return picture_; }

    // While captured, positions outside the picture are reported as they are (left of or
    // above it they wrap to large numbers); otherwise they are kept on its edge.
    void SetCaptured(bool captured) { captured_ = captured; }
    bool captured() const { return captured_; }

    // Where the picture is drawn inside the widget.
    QRect PictureRect() const;
    // The picture pixel under a widget position (may lie outside the picture).
    QPoint ToClient(const QPointF& widgetPos) const;
    // The widget area a rectangle of picture pixels covers.
    QRect WidgetRectOf(const QRect& clientRect) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab is a key of the game, not a focus move.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void PostMouse(UINT message, QMouseEvent* event);
    void PostKey(QKeyEvent* event, bool down);
    void Post(UINT message, WPARAM wParam, LPARAM lParam);

    MessageQueue& queue_;
    HWND handle_;
    QImage picture_;
    QRegion requested_;  // repaints asked for by Present, not exposure
    bool captured_ = false;
    int wheelRest_ = 0;  // wheel movement short of a whole notch
};

}  // namespace platform
