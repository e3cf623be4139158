// The display's keeper of surfaces: the pixel format every surface of the run uses, the
// picture archive, and the registry of allocated surfaces that are rebuilt (blank) or
// reloaded (by name) after the display changes.
#pragma once
#include <cstdint>
#include <vector>

#include "game/engine/CWindowListener.h"

class CArchive;
class CDirectDrawSurface;

class CDirectDrawManager : public CWindowListener {
public:
    CDirectDrawManager();
    ~CDirectDrawManager() override;
    CDirectDrawManager(const CDirectDrawManager&) = delete;
    CDirectDrawManager& operator=(const CDirectDrawManager&) = delete;

    LRESULT WndProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }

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
    CArchive* archive_ = nullptr;
    int displayFormat_ = 0;
    std::vector<CDirectDrawSurface*> registry_;
};

extern CDirectDrawManager g_directDrawManager;
