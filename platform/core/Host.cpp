/*
 * Keeps one process-wide Host pointer that SetCurrentHost installs and the accessors read:
 * CurrentHost aborts when none is installed, while CurrentFiles falls back to DiskFileSystem().
 * MessageBoxA forwards to the installed host's message boxes with null strings passed as empty
 * ones.
 */
#include "platform/Host.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Host* g_host = nullptr;
}

Host& CurrentHost()
{
    if (!g_host) {
        std::fputs("platform: no back end installed\n", stderr);
        std::abort();
    }
    return *g_host;
}

void SetCurrentHost(Host* host)
{
    g_host = host;
}

FileSystem& CurrentFiles()
{
    return g_host ? g_host->files() : DiskFileSystem();
}

}  // namespace platform

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    return platform::CurrentHost().messageBoxes().Show(owner, text ? text : "", caption ? caption : "", type);
}

namespace platform {

uint32_t PixelToRgb(const SurfaceView& view, int x, int y)
{
    const pixel::FormatLayout* layout = pixel::FindLayout(view.format);
    if (!layout) return 0;
    // The byte address is the row start (y times pitch) plus x whole pixels; for example, pitch
    // 640, 4 bytes per pixel and (2, 3) give offset 1928.
    const uint8_t* p = view.pixels + static_cast<ptrdiff_t>(y) * view.pitch + x * layout->bytesPerPixel;
    return layout->ToRgb(layout->Load(p));
}

}  // namespace platform
