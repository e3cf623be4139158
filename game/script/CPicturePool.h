// The pictures a scene shows: 100 reference-counted slots, each a surface and the record
// that save files keep, so loading a save can recreate every slot as it was.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/script/ScriptContextLayout.h"

class CDirectDrawManager;

class CPicturePool {
public:
    static constexpr int kSlots = script_layout::kPoolSlots;
    // The name of a plain-colour slot (none specified).
    static constexpr const char* kPlainName = "\x8e\x77\x92\xe8\x96\xb3\x82\xb5";  // "指定無し"
    // A plain slot is never larger than the screen.
    static constexpr int kMaxPlainWidth = 800;
    static constexpr int kMaxPlainHeight = 600;
    // All slots together hold at most thirty-two screens of pixels: far more than two scenes
    // and the message windows show, so only a hostile save or a leak ever meets it.
    static constexpr uint64_t kPixelBudget = uint64_t{32} * 800 * 600;

    struct Record {
        int32_t refCount = 0;
        std::string name;
        uint8_t rgb[3] = {0, 0, 0};
        int32_t width = 0;
        int32_t height = 0;
    };

    // Surfaces are made in the display's format and loaded from its picture archive.
    explicit CPicturePool(CDirectDrawManager& display) : display_(display) {}
    CPicturePool(const CPicturePool&) = delete;
    CPicturePool& operator=(const CPicturePool&) = delete;

    // The first free slot holding picture `name` with count 1, or -1 when all are in use.
    // A picture that cannot be read, or would pass the pixel budget, leaves the slot with
    // an empty surface.
    int LoadPicture(std::string_view name);
    // The first free slot holding a w x h surface of one colour, or -1 when full. A size
    // beyond the screen or the pixel budget leaves the slot with an empty surface.
    int CreatePlain(int width, int height, uint8_t r, uint8_t g, uint8_t b);
    void AddRef(int slot);
    // Frees the slot's surface and record when its count reaches 0.
    void Release(int slot);
    void ClearPool();

    // The pixels of every slot's surface together.
    uint64_t PixelsHeld() const;

    // Null outside 0 to 99; a free slot's surface has no pixels.
    CDirectDrawSurface* Surface(int slot);
    const Record* GetRecord(int slot) const;

    // The records as save files keep them (kSlots x 48 bytes).
    void WriteRecords(uint8_t* out) const;
    // After ClearPool, every stored record in use is recreated in its own slot with its
    // stored count: plain ones filled with their colour, the others loaded by name.
    void RebuildFromRecords(const uint8_t* records);

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlots; }
    int FreeSlot() const;
    // False, with a log line naming the picture, when `pixels` pass the budget.
    bool FitsBudget(std::string_view name, uint64_t pixels) const;
    void FillPicture(int slot, std::string_view name);
    void FillPlain(int slot, int width, int height, uint8_t r, uint8_t g, uint8_t b);

    CDirectDrawManager& display_;
    std::array<Record, kSlots> records_;
    std::array<CDirectDrawSurface, kSlots> surfaces_;
};
