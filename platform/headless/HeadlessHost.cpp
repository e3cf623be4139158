/*
 * Implements the recording side of the headless back end. Scripted message boxes hand out queued
 * answers and log every box they show, and the memory window converts each presented frame into
 * 0xRRGGBB pixels while logging every present. Menu calls walk the nested menu tree. The host
 * makes itself the current host while it exists. It turns a chosen menu command into a queued
 * WM_COMMAND, so a test drives menus through the same queue the engine reads.
 */
#include "platform/headless/HeadlessHost.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/PixelFormats.h"

namespace platform {

int ScriptedMessageBoxes::Show(HWND, std::string_view text, std::string_view caption, UINT type)
{
    // Queued answers are used oldest first; once the queue is empty, every box gets
    // DefaultAnswer(type).
    int answer = DefaultAnswer(type);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // Each box is logged with the answer it actually returned, whether scripted or default.
    shown_.push_back({std::string(text), std::string(caption), type, answer});
    return answer;
}

void ScriptedMessageBoxes::ShowAbout(HWND, std::string_view title, std::string_view text)
{
    abouts_.emplace_back(std::string(title), std::string(text));
}

namespace {
// Searches depth first and returns the first match in menu order. Only leaf commands match: a
// separator, or an entry that has children, is never returned even when its id matches, but its
// children are still searched. As a template it serves both const and mutable menus, and the
// return type keeps the caller's constness.
template <class Entries>
auto FindIn(Entries& entries, UINT id) -> decltype(&entries.front())
{
    for (auto& entry : entries) {
        if (entry.id == id && !entry.separator && entry.children.empty()) return &entry;
        if (auto* found = FindIn(entry.children, id)) return found;
    }
    return nullptr;
}
}  // namespace

const MenuEntry* MemoryWindow::FindMenuCommand(UINT id) const
{
    return FindIn(menus_, id);
}

void MemoryWindow::SetMenuChecked(UINT id, bool checked)
{
    if (MenuEntry* entry = FindIn(menus_, id)) entry->checked = checked;
}

void MemoryWindow::SetMenuEnabled(UINT id, bool enabled)
{
    if (MenuEntry* entry = FindIn(menus_, id)) entry->enabled = enabled;
}

bool MemoryWindow::Create(std::string_view title, int clientWidth, int clientHeight)
{
    created_ = true;
    title_ = std::string(title);
    width_ = clientWidth;
    height_ = clientHeight;
    // Starts the picture all black at width × height; the size_t cast keeps the multiplication
    // from overflowing int.
    picture_.assign(static_cast<size_t>(width_) * height_, 0);
    return true;
}

void MemoryWindow::Present(const SurfaceView& frame, int x, int y, int w, int h)
{
    // The rectangle is logged even when the format is unknown and nothing is drawn.
    presents_.push_back({x, y, w, h});
    const pixel::FormatLayout* layout = pixel::FindLayout(frame.format);
    if (!layout) return;
    // Clips to both the window and the frame, which share coordinates. Example: x = -5, w = 20,
    // window width 10 gives x0 = 0 and x1 = min(15, 10, frame width) = 10.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min({x + w, width_, frame.width}), y1 = std::min({y + h, height_, frame.height});
    const int bytes = layout->bytesPerPixel;
    for (int py = y0; py < y1; ++py) {
        const uint8_t* source = frame.pixels + static_cast<ptrdiff_t>(py) * frame.pitch + x0 * bytes;
        uint32_t* target = &picture_[static_cast<size_t>(py) * width_];
        // For 8888 the whole row is copied in one go and then the unused top byte is cleared;
        // other formats are converted pixel by pixel through the layout.
        if (frame.format == pixel::kFormat8888) {
            // Bytes B, G, R, X: the little-endian word is 0xXXRRGGBB.
            std::memcpy(target + x0, source, size_t(x1 - x0) * 4);
            for (int px = x0; px < x1; ++px) target[px] &= 0xFFFFFFu;
            continue;
        }
        for (int px = x0; px < x1; ++px, source += bytes) target[px] = layout->ToRgb(layout->Load(source));
    }
}

bool MemoryWindow::SaveScreenshot(const std::string&)
{
    return false;  // nothing to encode PNG with here; tests read picture() instead
}

HeadlessHost::HeadlessHost()
{
    SetCurrentHost(this);
}

bool HeadlessHost::ChooseMenuCommand(UINT id)
{
    const MenuEntry* entry = window_.FindMenuCommand(id);
    // An absent or disabled command queues nothing, as a greyed menu item would.
    if (!entry || !entry->enabled) return false;
    messages_.Post(MSG{window_.Handle(), WM_COMMAND, id, 0});
    return true;
}

HeadlessHost::~HeadlessHost()
{
    SetCurrentHost(nullptr);
}

}  // namespace platform

namespace platform {

bool MemoryWindow::GetPointerPosition(int& x, int& y) const
{
    x = pointerX_;
    y = pointerY_;
    return true;
}

bool MemoryWindow::SetPointerPosition(int x, int y)
{
    // A locked pointer keeps its place and logs no move; GetPointerPosition always succeeds and
    // reports the last placed or moved position.
    if (pointerLocked_) return false;
    pointerX_ = x;
    pointerY_ = y;
    pointerMoves_.emplace_back(x, y);
    return true;
}

}  // namespace platform
