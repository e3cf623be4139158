/*
 * Keeps the read-status file image in one byte buffer and answers flag lookups straight from it.
 * Build lays out a fresh table from per-script marker counts. Parse checks a file image's count
 * and flag-area starts before unscrambling its names and taking it, and FileImage scrambles a copy
 * for writing. FindScript turns a name into a script index, and FlagOffset turns that index plus a
 * marker ordinal into the buffer offset that IsRead and MarkRead use.
 */
#include "game/persist/ReadStatusTable.h"

#include <algorithm>
#include <cstring>

#include "game/base/LittleEndian.h"
#include "game/base/SjisText.h"
#include "platform/Host.h"
#include "platform/AsciiCase.h"

namespace {
// Header bytes per script: its 32-byte name and its 4-byte flag-area start, which sit in two
// separate arrays.
constexpr size_t kPerEntry = ReadStatusTable::kNameSize + 4;

// Used by IsRead and MarkRead, which do nothing more once the box has been shown.
bool CheckLoaded(bool loaded)
{
    if (!loaded) MessageBoxA(nullptr, "\x8a\xf9\x93\xc7\x8f\xee\x95\xf1\x82\xaa\x90\xdd\x92\xe8\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1", "ERROR", MB_OK);  // "既読情報が設定されていません"
    return loaded;
}
}  // namespace

int ReadStatusTable::EntryCount() const
{
    // With no buffer this counts zero scripts, so FindScript and FlagOffset find nothing instead
    // of reading an empty vector.
    return IsLoaded() ? static_cast<int>(ReadLe32(buffer_.data())) : 0;
}

size_t ReadStatusTable::FlagBase() const
{
    // The flags follow the count, names and starts: with 3 scripts they begin at 4 + 36 * 3 = 112.
    return 4 + kPerEntry * static_cast<size_t>(EntryCount());
}

uint64_t ReadStatusTable::BuildSize(const std::vector<uint32_t>& keywordCounts)
{
    uint64_t total = 4 + kPerEntry * uint64_t{keywordCounts.size()} + kSpareBytes;
    for (uint32_t count : keywordCounts) total += count;
    return total;
}

void ReadStatusTable::Build(const std::vector<std::string>& names, const std::vector<uint32_t>& keywordCounts)
{
    // The zero fill leaves every flag unread and pads every name. For counts {10, 5} the size is 4
    // + 72 + 100000 + 15 = 100091 bytes.
    buffer_.assign(static_cast<size_t>(BuildSize(keywordCounts)), 0);
    const size_t count = keywordCounts.size();
    WriteLe32(buffer_.data(), static_cast<uint32_t>(count));
    // Starts are relative to FlagBase: with counts {10, 5}, script 0 starts at 0 and script 1 at
    // 10.
    uint32_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        // A script without a name keeps an all-zero slot.
        const std::string& name = i < names.size() ? names[i] : std::string();
        // At most 31 bytes are copied, so every slot keeps a zero terminator.
        std::memcpy(&buffer_[4 + kNameSize * i], name.data(), std::min(name.size(), kNameSize - 1));
        WriteLe32(&buffer_[4 + kNameSize * count + 4 * i], start);
        start += keywordCounts[i];
    }
}

bool ReadStatusTable::Parse(std::vector<uint8_t> image)
{
    if (image.size() < 4) return false;
    const uint64_t count = ReadLe32(image.data());
    // 64-bit sums keep a huge count from wrapping before it is compared with the image size.
    const uint64_t base = 4 + kPerEntry * count;
    if (base > image.size()) return false;
    for (uint64_t i = 0; i < count; ++i)
        if (base + ReadLe32(&image[4 + kNameSize * count + 4 * i]) > image.size()) return false;
    // Names are unscrambled only after every check passes, so a rejected image leaves buffer_ as
    // it was.
    Scramble(image, -1);
    buffer_ = std::move(image);
    return true;
}

std::vector<uint8_t> ReadStatusTable::FileImage() const
{
    std::vector<uint8_t> image = buffer_;
    Scramble(image, +1);
    return image;
}

void ReadStatusTable::Scramble(std::vector<uint8_t>& image, int direction) const
{
    if (image.size() < 4 || key_.empty()) return;
    const size_t nameBytes = kNameSize * ReadLe32(image.data());
    for (size_t i = 0; i < nameBytes && 4 + i < image.size(); ++i) {
        // A direction of -1 subtracts the key bytes and +1 adds them, modulo 256, so Parse undoes
        // what FileImage did.
        const int step = direction * static_cast<unsigned char>(key_[i % key_.size()]);
        image[4 + i] = static_cast<uint8_t>(image[4 + i] + step);
    }
}

int ReadStatusTable::FindScript(std::string_view name) const
{
    const int count = EntryCount();
    for (int i = 0; i < count; ++i) {
        const char* slot = reinterpret_cast<const char*>(&buffer_[4 + kNameSize * static_cast<size_t>(i)]);
        // strnlen bounds a name that fills all 32 bytes without a terminator.
        if (platform::EqualsIgnoreAsciiCase(std::string_view(slot, strnlen(slot, kNameSize)), name)) return i;
    }
    MessageBoxA(nullptr, "\x8a\xf9\x93\xc7\x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc\x82\xaa\x8c\x9f\x8d\xf5\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd", "ERROR", MB_OK);  // "既読ファイル名が検索できませんでした"
    return -1;
}

size_t ReadStatusTable::FlagOffset(int script, int ordinal) const
{
    if (script < 0 || script >= EntryCount() || ordinal < 0) return 0;
    const size_t count = static_cast<size_t>(EntryCount());
    // Example with 2 scripts, script 1 starting at 10 and ordinal 3: FlagBase is 4 + 72 = 76, so
    // the flag sits at 89.
    const uint64_t offset = FlagBase() + uint64_t{ReadLe32(&buffer_[4 + kNameSize * count + 4 * size_t(script)])} +
                            static_cast<uint64_t>(ordinal);
    return offset < buffer_.size() ? static_cast<size_t>(offset) : 0;
}

int ReadStatusTable::IsRead(int script, int ordinal) const
{
    if (!CheckLoaded(IsLoaded())) return 0;
    const size_t offset = FlagOffset(script, ordinal);
    return offset != 0 && buffer_[offset] == 1 ? 1 : 0;
}

void ReadStatusTable::MarkRead(int script, int ordinal, uint8_t value)
{
    if (!CheckLoaded(IsLoaded())) return;
    if (const size_t offset = FlagOffset(script, ordinal)) buffer_[offset] = value;
}
