/*
 * Keeps the scene's pictures in fixed slots, each a surface paired with a record of count, name,
 * colour and size. LoadPicture and CreatePlain claim the lowest slot whose count is 0, set its
 * count to 1 and fill it. AddRef and Release move the count, and Release frees the surface and the
 * record at zero. Each fill checks the total pixel budget; a failed fill leaves an empty surface
 * but keeps the record's name. WriteRecords stores the records in fixed-size little-endian
 * entries, and RebuildFromRecords refills each slot in use from them, so slot numbers match those
 * held before the save.
 */
#include "game/script/CPicturePool.h"

#include <algorithm>
#include <cstring>

#include "game/base/CLog.h"
#include "game/base/LittleEndian.h"
#include "game/base/SjisText.h"
#include "game/graphics/CDirectDrawManager.h"

using namespace script_layout;

namespace {
constexpr uint32_t kMemory = CDirectDrawSurface::kSystemMemory;
}  // namespace

// Scans in index order, so the lowest free slot is reused first.
int CPicturePool::FreeSlot() const
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (records_[size_t(slot)].refCount == 0) return slot;
    return -1;
}

uint64_t CPicturePool::PixelsHeld() const
{
    uint64_t pixels = 0;
    // Each surface's area is taken in 64 bits, so even a full pool of large surfaces cannot
    // overflow the sum.
    for (const CDirectDrawSurface& surface : surfaces_)
        if (surface.HasPixels()) pixels += uint64_t(surface.GetWidth()) * uint64_t(surface.GetHeight());
    return pixels;
}

bool CPicturePool::FitsBudget(std::string_view name, uint64_t pixels) const
{
    // The check is inclusive: a total exactly at the budget still fits.
    if (pixels <= kPixelBudget) return true;
    g_errorLog.Format("CPicturePool: %.*s would take the pool past %llu pixels; its slot stays empty",
                      static_cast<int>(name.size()), name.data(), static_cast<unsigned long long>(kPixelBudget));
    return false;
}

void CPicturePool::FillPicture(int slot, std::string_view name)
{
    Record& record = records_[size_t(slot)];
    CDirectDrawSurface& surface = surfaces_[size_t(slot)];
    // The old surface goes first so its pixels are not counted in the budget check below.
    surface.Release();
    // The name is cut to at most kNameSize - 1 bytes so it fits the save record's name field with
    // a zero after it.
    record.name.assign(name.substr(0, SjisPrefixLength(name, kNameSize - 1)));
    std::memset(record.rgb, 0, sizeof record.rgb);
    display_.LoadSurface(&surface, record.name.c_str(), kMemory);
    // The picture's own size counts, whatever a save claimed for it.
    if (surface.HasPixels() && !FitsBudget(record.name, PixelsHeld())) surface.Release();
    // A picture that failed to load or broke the budget records a size of 0 by 0.
    record.width = surface.HasPixels() ? surface.GetWidth() : 0;
    record.height = surface.HasPixels() ? surface.GetHeight() : 0;
}

void CPicturePool::FillPlain(int slot, int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    Record& record = records_[size_t(slot)];
    CDirectDrawSurface& surface = surfaces_[size_t(slot)];
    surface.Release();
    record.name = kPlainName;
    record.rgb[0] = r;
    record.rgb[1] = g;
    record.rgb[2] = b;
    // The new surface does not exist yet, so its requested area is added to what the pool already
    // holds; a negative side counts as 0. For example, 800 by 600 passes the size test and 801 by
    // 600 fails it. The name and colour are kept either way.
    const bool fits = width <= kMaxPlainWidth && height <= kMaxPlainHeight &&
                      FitsBudget(record.name, PixelsHeld() + uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)));
    record.width = fits ? width : 0;
    record.height = fits ? height : 0;
    // The surface is filled only when CreateSurface returns 0.
    if (fits && display_.CreateSurface(&surface, width, height, kMemory) == 0) {
        surface.FillRect(0, 0, width, height, r, g, b);
        surface.ClearDirty();
        // Opaque unless a layer asks otherwise, so a slot rebuilt from a save shows again.
        surface.GetAlphaPlane()->Fill(255);
    }
}

int CPicturePool::LoadPicture(std::string_view name)
{
    const int slot = FreeSlot();
    if (slot < 0) return -1;
    // The slot is claimed even when the fill leaves the surface empty, so the caller still owns a
    // count it must Release.
    records_[size_t(slot)].refCount = 1;
    FillPicture(slot, name);
    return slot;
}

int CPicturePool::CreatePlain(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    const int slot = FreeSlot();
    if (slot < 0) return -1;
    records_[size_t(slot)].refCount = 1;
    FillPlain(slot, width, height, r, g, b);
    return slot;
}

void CPicturePool::AddRef(int slot)
{
    if (IsSlot(slot)) ++records_[size_t(slot)].refCount;
}

void CPicturePool::Release(int slot)
{
    // A slot that is out of range or already free is ignored, so a surplus Release cannot drive
    // the count below zero.
    if (!IsSlot(slot) || records_[size_t(slot)].refCount <= 0) return;
    if (--records_[size_t(slot)].refCount > 0) return;
    surfaces_[size_t(slot)].Release();
    // Resetting the record empties its name and makes FreeSlot see the slot as free.
    records_[size_t(slot)] = Record{};
}

void CPicturePool::ClearPool()
{
    // Counts are ignored here: every slot is emptied at once.
    for (int slot = 0; slot < kSlots; ++slot) {
        surfaces_[size_t(slot)].Release();
        records_[size_t(slot)] = Record{};
    }
}

CDirectDrawSurface* CPicturePool::Surface(int slot)
{
    return IsSlot(slot) ? &surfaces_[size_t(slot)] : nullptr;
}

const CPicturePool::Record* CPicturePool::GetRecord(int slot) const
{
    return IsSlot(slot) ? &records_[size_t(slot)] : nullptr;
}

void CPicturePool::WriteRecords(uint8_t* out) const
{
    // Zeroing the whole block first gives free slots all-zero entries and ends each copied name
    // with a zero byte.
    std::memset(out, 0, kSlots * kPoolRecordSize);
    for (int slot = 0; slot < kSlots; ++slot) {
        const Record& record = records_[size_t(slot)];
        uint8_t* p = out + size_t(slot) * kPoolRecordSize;
        WriteLe32(p + pool_record::refCount, uint32_t(record.refCount));
        std::memcpy(p + pool_record::name, record.name.data(), record.name.size());
        std::memcpy(p + pool_record::rgb, record.rgb, sizeof record.rgb);
        WriteLe32(p + pool_record::width, uint32_t(record.width));
        WriteLe32(p + pool_record::height, uint32_t(record.height));
    }
}

void CPicturePool::RebuildFromRecords(const uint8_t* records)
{
    // Clearing first means the budget checks count only slots already rebuilt, in index order.
    ClearPool();
    for (int slot = 0; slot < kSlots; ++slot) {
        const uint8_t* p = records + size_t(slot) * kPoolRecordSize;
        const int32_t refCount = int32_t(ReadLe32(p + pool_record::refCount));
        // Entries with a count of 0 or less leave their slot free.
        if (refCount <= 0) continue;
        const char* nameField = reinterpret_cast<const char*>(p + pool_record::name);
        // Reading stops at the first zero or after kNameSize - 1 bytes, so a field without a zero
        // still ends inside the record.
        const std::string_view name(nameField, strnlen(nameField, kNameSize - 1));
        if (name == kPlainName)
            FillPlain(slot, int32_t(ReadLe32(p + pool_record::width)), int32_t(ReadLe32(p + pool_record::height)),
                      p[pool_record::rgb], p[pool_record::rgb + 1], p[pool_record::rgb + 2]);
        else
            FillPicture(slot, name);
        // The stored count is restored after the fill, because the fill leaves the count as it
        // was.
        records_[size_t(slot)].refCount = refCount;
    }
}
