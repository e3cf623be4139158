/*
 * Holds the single global manager and its registry of surfaces. CreateSurface and LoadSurface
 * delegate to the surface's own Allocate and Load, and register the surface only when that
 * succeeds outside format 0. Register and Unregister keep each surface's registry_ back pointer in
 * step with the list, so a surface belongs to at most one manager.
 */
#include "game/graphics/CDirectDrawManager.h"

#include <algorithm>

#include "game/graphics/CDirectDrawSurface.h"

CDirectDrawManager g_directDrawManager;

CDirectDrawManager::CDirectDrawManager() { listenerName = "CDirectDrawManager"; }

// Surfaces that outlive the manager (static objects of other files) must not call back.
CDirectDrawManager::~CDirectDrawManager() { ClearRegistry(); }

int CDirectDrawManager::CreateSurface(CDirectDrawSurface* surface, int width, int height, uint32_t memory)
{
    const int result = surface->Allocate(width, height, displayFormat_, memory);
    if (result == 0 && displayFormat_ != 0) Register(surface);
    return result;
}

int CDirectDrawManager::LoadSurface(CDirectDrawSurface* surface, const char* name, uint32_t memory)
{
    const int result = surface->Load(name, archive_, displayFormat_, memory);
    if (result == 0 && displayFormat_ != 0) Register(surface);
    return result;
}

void CDirectDrawManager::Register(CDirectDrawSurface* surface)
{
    if (std::find(registry_.begin(), registry_.end(), surface) != registry_.end()) return;
    // A surface registered elsewhere is moved here rather than listed in two registries.
    if (surface->registry_ && surface->registry_ != this) surface->registry_->Unregister(surface);
    registry_.push_back(surface);
    surface->registry_ = this;
}

void CDirectDrawManager::Unregister(CDirectDrawSurface* surface)
{
    std::erase(registry_, surface);
    // The back pointer is cleared only when it names this manager.
    if (surface->registry_ == this) surface->registry_ = nullptr;
}

void CDirectDrawManager::ClearRegistry()
{
    // The surfaces live on; only their link back is cut, so their Release no longer calls in.
    for (CDirectDrawSurface* surface : registry_) surface->registry_ = nullptr;
    registry_.clear();
}
