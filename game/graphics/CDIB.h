// A 24-bit device-independent picture: top-down rows of B, G, R bytes, two spare rows below
// the picture, and an 8-bit alpha plane. It is the picture loaded from a BMP file, the
// pixel store of GDI-path surfaces, and the base of CDirectDrawSurface.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/CWindowListener.h"
#include "game/graphics/CAlphaPlane.h"

class CArchive;

class CDIB : public CWindowListener {
public:
    // A picture entry larger than this is refused rather than allocated.
    static constexpr uint32_t kMaxFileBytes = 256u << 20;

    CDIB();
    ~CDIB() override;
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    // Paints the picture into the window on WM_PAINT; never claims a message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Builds the picture from a BMP file image: 0 on success, 1 when the image cannot be
    // read or a picture is already held, 3 when it is not a 24-bit bitmap.
    virtual int Read(const uint8_t* fileImage, uint32_t size);
    virtual void Release();

    // From the archive entry `name`, or without an archive from the file of that relative
    // path. Results as Read; 3 is logged.
    int Load(const char* name, CArchive* archive);
    // A blank (black) picture with a zero alpha plane; 0 on success, 1 when one is held or
    // the size is unusable.
    int CreateSection(int width, int height);

    bool IsCreated() const { return created_ != 0; }
    int HasAlpha() const { return hasAlpha_; }
    int GetDibWidth() const { return width_; }
    int GetDibHeight() const { return height_; }
    int GetDibPitch() const { return pitch_; }
    uint8_t* DibPixels() { return pixels_.get(); }
    const uint8_t* DibPixels() const { return pixels_.get(); }
    uint8_t* DibRow(int y) { return rows_[size_t(y)]; }
    const uint8_t* DibRow(int y) const { return rows_[size_t(y)]; }
    CAlphaPlane* GetAlphaPlane() { return &alphaPlane_; }
    const CAlphaPlane* GetAlphaPlane() const { return &alphaPlane_; }
    const char* GetName() const { return name_; }
    void SetName(const char* name);

protected:
    int hasAlpha_ = 0;
    CAlphaPlane alphaPlane_;

private:
    int AllocateSection(int width, int height);

    std::unique_ptr<uint8_t[]> pixels_;
    std::vector<uint8_t*> rows_;  // height + 2 entries
    int pitch_ = 0;
    int width_ = 0;
    int height_ = 0;
    char name_[256] = "none";
    uint32_t imageSize_ = 0;
    int created_ = 0;
};
