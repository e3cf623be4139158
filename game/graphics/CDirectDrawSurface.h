// A picture in the display's pixel format: a system-memory buffer of width x (height + 2)
// pixels (the two spare rows let filters read one row past the last), an alpha plane
// (inherited from CDIB) and the dirty rectangle that presentation copies. In the GDI path
// (format 0) the CDIB part is the pixel store.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/graphics/CDIB.h"
#include "game/graphics/Rect.h"
#include "platform/Host.h"

class CArchive;
class CDirectDrawManager;

class CDirectDrawSurface : public CDIB {
public:
    static constexpr uint32_t kSystemMemory = 0x800;
    static constexpr uint32_t kVideoMemory = 0x4000;

    CDirectDrawSurface();
    ~CDirectDrawSurface() override;

    // Marks the back buffer wholly dirty on WM_PAINT; never claims a message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Release() override;

    // A blank surface of the display's format, registered for reloading. 0 on success.
    int Create(int width, int height, uint32_t memory);
    // A blank (black, zero alpha) surface of the given format, unregistered. 0 on success,
    // 1 when one is held, 2 for an unknown format or an unusable size.
    int Allocate(int width, int height, int format, uint32_t memory);
    // The picture `name` in the given format, each channel truncated to its bits. 0 on
    // success, 1 when a surface is held, else the picture's load result.
    int Load(const char* name, CArchive* archive, int format, uint32_t memory);
    // Copies a same-sized picture, converting it; the whole surface becomes dirty.
    // 1 when the sizes differ, 3 without pixels.
    int CopyFromDib(const CDIB* dib);

    bool HasPixels() const;
    int GetFormat() const { return format_; }
    int GetWidth() const;
    int GetHeight() const;
    int GetPitch() const;
    uint8_t* Pixels();
    const uint8_t* Pixels() const;
    uint8_t* Row(int y) { return Pixels() + size_t(y) * size_t(GetPitch()); }
    const uint8_t* Row(int y) const { return Pixels() + size_t(y) * size_t(GetPitch()); }
    platform::SurfaceView View() const;
    const std::string& GetFileName() const { return fileName_; }
    uint32_t GetMemory() const { return memory_; }
    int IsBackBuffer() const { return isBackBuffer_; }
    void SetBackBuffer(int on) { isBackBuffer_ = on; }
    int IsPrimary() const { return isPrimary_; }
    void SetPrimary(int on) { isPrimary_ = on; }

    // The union of everything drawn since presentation; all zero means empty.
    void AddDirty(int left, int top, int right, int bottom);
    bool IsDirty() const { return !dirty_.IsEmpty(); }
    Rect GetDirty() const { return dirty_; }
    void ClearDirty() { dirty_ = Rect{}; }

    // Mode 0 copy, 1 colour-keyed copy, 2 alpha copy (the source's plane). 0 when done,
    // 1 when nothing remained or the mode is unknown, 3 when a surface has no pixels or
    // the formats differ, 4 for an alpha copy onto itself.
    int Blt(int dx, int dy, int w, int h, const CDirectDrawSurface* src, int sx, int sy, int mode);
    // Results: 0 done, 1 nothing remained, 3 no pixels.
    int FillRect(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b);
    int FillRectBlend(int x, int y, int w, int h, uint8_t alpha, uint8_t r, uint8_t g, uint8_t b);
    int TintAll(uint8_t alpha, uint8_t r, uint8_t g, uint8_t b);
    // `to` over `from` weighted by one map byte per pixel; all the same size. 0 done,
    // 1 sizes differ or no map, 3 no pixels.
    int CrossFade(const CDirectDrawSurface* from, const CDirectDrawSurface* to, const uint8_t* alphaMap);
    // `to` (read at sx + i, sy + j) over `from` (read at x + i, y + j) with one weight;
    // returns the clipped destination rectangle, empty when nothing was drawn.
    Rect CrossFadeConstant(const CDirectDrawSurface* from, int x, int y, int w, int h,
                           const CDirectDrawSurface* to, int sx, int sy, uint8_t alpha);
    // A colour-keyed copy whose pixels are first blended toward (r, g, b) with weight alpha.
    int BltTinted(int dx, int dy, int w, int h, const CDirectDrawSurface* src, int sx, int sy,
                  uint8_t r, uint8_t g, uint8_t b, uint8_t alpha);

private:
    friend class CDirectDrawManager;

    // Adds to the dirty rectangle except in the GDI path, whose presentation copies all.
    void MarkDirty(int x, int y, int w, int h);
    bool SameFormat(const CDirectDrawSurface* other) const;

    std::unique_ptr<uint8_t[]> surface_;  // null when no DirectDraw-path pixels exist
    std::string fileName_;
    uint32_t memory_ = 0;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    int isBackBuffer_ = 0;
    int isPrimary_ = 0;
    int format_ = 0;
    Rect dirty_;
    CDirectDrawManager* registry_ = nullptr;  // the manager this surface is registered with
};
