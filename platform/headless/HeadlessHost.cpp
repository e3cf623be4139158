#include "platform/headless/HeadlessHost.h"

#include <algorithm>

namespace platform {

bool QueuedMessages::Peek(MSG& out)
{
    if (queue_.empty())
        return false;
    out = queue_.front();
    return true;
}

bool QueuedMessages::Get(MSG& out)
{
    if (queue_.empty())
        return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

void QueuedMessages::PostQuit(int exitCode)
{
    MSG quit;
    quit.message = WM_QUIT;
    quit.wParam = static_cast<WPARAM>(exitCode);
    queue_.push_back(quit);
}

int ScriptedMessageBoxes::DefaultAnswer(UINT type)
{
    bool second = (type & MB_DEFBUTTON2) != 0;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    default: return IDOK;
    }
}

int ScriptedMessageBoxes::Show(HWND, std::string_view text, std::string_view caption, UINT type)
{
    int answer = DefaultAnswer(type);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back({std::string(text), std::string(caption), type, answer});
    return answer;
}

bool MemoryWindow::Create(std::string_view title, int clientWidth, int clientHeight)
{
    created_ = true;
    title_ = std::string(title);
    width_ = clientWidth;
    height_ = clientHeight;
    picture_.assign(static_cast<size_t>(width_) * height_, 0);
    return true;
}

void MemoryWindow::Present(const SurfaceView& frame, int x, int y, int w, int h)
{
    presents_.push_back({x, y, w, h});
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min({x + w, width_, frame.width}), y1 = std::min({y + h, height_, frame.height});
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            picture_[static_cast<size_t>(py) * width_ + px] = PixelToRgb(frame, px, py);
}

bool MemoryWindow::SaveScreenshot(const std::string&)
{
    return false;  // nothing to encode PNG with here; tests read picture() instead
}

HeadlessHost::HeadlessHost()
{
    SetCurrentHost(this);
}

HeadlessHost::~HeadlessHost()
{
    SetCurrentHost(nullptr);
}

}  // namespace platform
