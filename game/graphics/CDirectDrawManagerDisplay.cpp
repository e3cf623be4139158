// The display side of the manager: opening the display, the primary output and rebuilding
// surfaces after the display changed.
#include <string>
#include <vector>

#include "game/base/CLog.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CDirectDrawSurface.h"

int CDirectDrawManager::Init(HWND, int useGdi)
{
    g_errorLog.Format("CDirectDrawManager::Init()");
    // All display state and the registry are reset first, so a second Init starts clean.
    deviceOpen_ = false;
    ClearRegistry();
    displayFormat_ = 0;
    useGdi_ = 0;
    // Only the value 1 selects the GDI path; any other value opens the device.
    if (useGdi == 1) {
        useGdi_ = 1;
        return 1;
    }
    deviceOpen_ = true;
    return 0;
}

int CDirectDrawManager::CreatePrimary(CDirectDrawSurface* surface)
{
    if (!deviceOpen_ || surface->isPrimary_) return 1;
    // The format is taken from the offered layout at the moment the primary is made.
    displayFormat_ = useGdi_ ? 0 : offeredFormat_.Classify();
    surface->format_ = displayFormat_;
    Register(surface);
    surface->isPrimary_ = 1;
    surface->memory_ = CDirectDrawSurface::kVideoMemory;
    return 0;
}

void CDirectDrawManager::Reload()
{
    // Format 0 means the GDI path, where nothing is registered.
    if (displayFormat_ == 0) return;
    g_errorLog.Format("CDirectDrawManager::Reload");
    // Rebuilding unregisters and registers again, so walk a copy.
    const std::vector<CDirectDrawSurface*> surfaces = registry_;
    for (CDirectDrawSurface* surface : surfaces) Rebuild(surface);
}

void CDirectDrawManager::Rebuild(CDirectDrawSurface* surface)
{
    // The primary is not reloaded. Clearing isPrimary_ lets CreatePrimary accept it again with
    // whatever format is now offered.
    if (surface->isPrimary_) {
        surface->Release();
        surface->isPrimary_ = 0;
        CreatePrimary(surface);
        return;
    }
    // Size, file name and memory are read before Release clears them.
    const int width = surface->GetWidth();
    const int height = surface->GetHeight();
    const std::string fileName = surface->GetFileName();
    const uint32_t memory = surface->GetMemory();
    surface->Release();
    // Named surfaces are loaded again; the others come back blank at their old size.
    if (!fileName.empty()) LoadSurface(surface, fileName.c_str(), memory);
    else CreateSurface(surface, width, height, memory);
}

void CDirectDrawManager::CheckLost()
{
    if (displayFormat_ == 0) return;
    g_errorLog.Format("check surface lost");
}
