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
    const uint8_t* row = view.pixels + static_cast<ptrdiff_t>(y) * view.pitch;
    auto widen5 = [](uint32_t v) { return (v << 3) | (v >> 2); };
    auto widen6 = [](uint32_t v) { return (v << 2) | (v >> 4); };
    switch (view.format) {
    case 555: {
        uint32_t p = row[x * 2] | (row[x * 2 + 1] << 8);
        return widen5((p >> 10) & 31) << 16 | widen5((p >> 5) & 31) << 8 | widen5(p & 31);
    }
    case 565: {
        uint32_t p = row[x * 2] | (row[x * 2 + 1] << 8);
        return widen5((p >> 11) & 31) << 16 | widen6((p >> 5) & 63) << 8 | widen5(p & 31);
    }
    case 8888:
        return row[x * 4 + 2] << 16 | row[x * 4 + 1] << 8 | row[x * 4];
    default:  // 888 and the 24-bit device-independent layout: B, G, R
        return row[x * 3 + 2] << 16 | row[x * 3 + 1] << 8 | row[x * 3];
    }
}

}  // namespace platform
