// The display's keeper of surfaces: the pixel format every surface of the run uses, the
// picture archive, and the registry of allocated surfaces that are rebuilt (blank) or
// reloaded (by name) after the display changes.
#pragma once
#include <cstdint>
#include <vector>

#include "game/base/CWindowListener.h"
#include "game/graphics/DisplayPixelFormat.h"

class CArchive;
class CDirectDrawSurface;

class CDirectDrawManager : public CWindowListener {
public:
    CDirectDrawManager();
    ~CDirectDrawManager() override;
    CDirectDrawManager(const CDirectDrawManager&) = delete;
    CDirectDrawManager& operator=(const CDirectDrawManager&) = delete;

    LRESULT WndProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }

    // Opens the display for the window: 0, or 1 when the device-independent path was asked
    // for (no display device; every surface then has format 0).
    int Init(HWND window, int useGdi);
    // Makes `surface` the primary output and takes the display format from the layout the
    // display offers. 0 on success, 1 without a display device or when already primary.
    int CreatePrimary(CDirectDrawSurface* surface);
    // Rebuilds every registered surface after a display change: named ones are loaded
    // again, blank ones come back blank. Nothing in the device-independent path.
    void Reload();
    // Surfaces here live in ordinary memory and are never lost; this only keeps the trace.
    void CheckLost();
    // The layout the display reports for its primary output (8888 unless told otherwise).
    void SetOfferedFormat(const DisplayPixelFormat& format) { offeredFormat_ = format; }

    int GetFormat() const { return displayFormat_; }
    void SetFormat(int code) { displayFormat_ = code; }
    CArchive* GetArchive() const { return archive_; }
    void SetArchive(CArchive* archive) { archive_ = archive; }

    // A blank surface of the display format; registered unless in the GDI path.
    int CreateSurface(CDirectDrawSurface* surface, int width, int height, uint32_t memory);
    // A picture from the archive in the display format; registered unless in the GDI path.
    int LoadSurface(CDirectDrawSurface* surface, const char* name, uint32_t memory);

    // Each surface once, in registration order.
    void Register(CDirectDrawSurface* surface);
    void Unregister(CDirectDrawSurface* surface);
    void ClearRegistry();
    const std::vector<CDirectDrawSurface*>& RegisteredSurfaces() const { return registry_; }

private:
    void Rebuild(CDirectDrawSurface* surface);

    CArchive* archive_ = nullptr;
    int displayFormat_ = 0;
    bool deviceOpen_ = false;
    int useGdi_ = 0;
    DisplayPixelFormat offeredFormat_;
    std::vector<CDirectDrawSurface*> registry_;
};

extern CDirectDrawManager g_directDrawManager;
