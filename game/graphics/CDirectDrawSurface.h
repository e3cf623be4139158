// A picture in the display's pixel format: a system-memory buffer of width x (height + 2)
// pixels (the two spare rows let filters read one row past the last), an alpha plane
// (inherited from CDIB) and the dirty rectangle that presentation copies. In the GDI path
// (format 0) the CDIB part is the pixel store.
#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "game/graphics/CDIB.h"
#include "game/base/Rect.h"
#include "platform/Fonts.h"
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

    // Text output: every marked pixel of the glyph, its cell's top left at (x, y), takes
    // the colour; clipped to the surface. Neither the plane nor the dirty rectangle changes.
    // 0 done, 1 nothing remained, 3 no pixels.
    int DrawGlyph(int x, int y, const platform::GlyphImage& glyph, uint8_t r, uint8_t g, uint8_t b);

    // Special operations. Results: 0 done, 1 this surface has no pixels, 2 the source is
    // unusable (no pixels, another format, or this surface for the rotations and the zoomed
    // alpha copy), 3 nothing remained after clipping; exceptions are noted. Only StretchBlt
    // and RotateZoom mark the dirty rectangle.
    // Fills the whole surface (the rectangle is ignored) with grey noise in horizontal pairs.
    int Noise(int x, int y, int w, int h);
    // The negative of every pixel; 8888 clears X.
    int Invert();
    // this = src + v per channel, saturating, over the area both cover.
    int Brighten(const CDirectDrawSurface* src, uint8_t v);
    // d + s (max - d) / (max + 1) per channel, skipping colour-key source pixels.
    int ScreenBlt(int dx, int dy, int w, int h, const CDirectDrawSurface* src, int sx, int sy);
    // Both endpoints included; pixels the plane covers (any value here, only 255 in the GDI
    // path) keep their colour. The plain form uses this surface's own plane.
    int DrawLine(int x0, int y0, int x1, int y1, uint8_t v);
    int DrawLineMasked(int x0, int y0, int x1, int y1, uint8_t v, const CAlphaPlane* plane);
    // Nearest-neighbour scaled copy of the source rectangle, no colour key.
    int StretchBlt(int dx, int dy, int dw, int dh, const CDirectDrawSurface* src, int sx, int sy,
                   int sw, int sh);
    // The whole source scaled onto dw x dh and added saturating; the masked form skips
    // pixels whose plane value (by destination coordinates) is 255.
    int StretchAdd(int dx, int dy, int dw, int dh, const CDirectDrawSurface* src);
    int StretchAddMasked(int dx, int dy, int dw, int dh, const CDirectDrawSurface* src,
                         const CAlphaPlane* plane);
    // Every pixel resampled from the source rotated by angle (1/1024 turns) and scaled by
    // zoom / 1024 about (cx, cy); pixels mapping outside the source stay. 3: zoom unusable.
    int RotateZoom(int ox, int oy, int cx, int cy, const CDirectDrawSurface* src, int angle, float zoom);
    // The keyed w x h region at (sx, sy) rotated and scaled about its centre, placed at
    // (x + w/2, y + h/2). 1 when zoom < 4, 2 when it lies wholly outside this surface.
    int RotateZoomSprite(int x, int y, const CDirectDrawSurface* src, int sx, int sy, int w, int h,
                         int angle, float zoom);
    int RotateZoomSpriteMasked(int x, int y, const CDirectDrawSurface* src, int sx, int sy, int w,
                               int h, int angle, float zoom, const CAlphaPlane* plane);
    // Bilinear scaled alpha copy (scale 1024 = 1:1) that adds its coverage to this surface's
    // plane. 2 also when the scaled size is 0.
    int ZoomAlphaBlt(int dx, int dy, const CDirectDrawSurface* src, float scale);

private:
    friend class CDirectDrawManager;

    // Adds to the dirty rectangle except in the GDI path, whose presentation copies all.
    void MarkDirty(int x, int y, int w, int h);
    bool SameFormat(const CDirectDrawSurface* other) const;

    // Pixels start on a cache line, so the widest vector loads of the first pixels of a row
    // do not straddle two lines.
    static constexpr std::align_val_t kPixelAlignment{64};
    struct AlignedDelete {
        void operator()(uint8_t* p) const { ::operator delete[](p, kPixelAlignment); }
    };
    std::unique_ptr<uint8_t[], AlignedDelete> surface_;  // null when no DirectDraw-path pixels exist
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
