/*
 * Turns the system record into its fixed-size file image and back, and mends what a read image
 * holds out of range. VisitFields names every field once in file order, and both Writer and Reader
 * walk it with a moving pointer: Int takes four little-endian bytes, Byte one, Text the whole
 * array, so encoding and decoding cannot drift apart. DecodeSystemData checks the length first,
 * reads, then runs Repair, which compares fields against kRangedFields and takes replacements from
 * a record built by ApplySystemDataDefaults.
 */
#include "game/persist/SystemData.h"

#include <algorithm>
#include <cstring>

#include "game/base/LittleEndian.h"

namespace {

// The one description of the layout, walked by the writer and by the reader in file order.
template <class Record, class Io>
void VisitFields(Record& r, Io& io)
{
    // Line order is the byte layout and the sizes add up to exactly SystemData::kSize (22876);
    // neither walker checks bounds, so a field added, moved or resized here must keep that total.
    // The reserved names give their offsets: 4 + 32 + 1 + 35 + 16 + 3 bytes put reserved91 at byte
    // 91.
    io.Int(r.fullScreen);
    for (auto& value : r.layout) io.Int(value);
    io.Byte(r.speakerColoursOn);
    io.Text(r.fontName);
    io.Int(r.antialias);
    io.Int(r.bold);
    io.Int(r.shadow);
    io.Int(r.outline);
    for (auto& value : r.choiceTextRgb) io.Byte(value);
    io.Byte(r.reserved91);
    io.Int(r.textSpeed);
    io.Int(r.autoAdvance);
    io.Int(r.autoSpeedNoVoice);
    io.Int(r.autoSpeedVoice);
    io.Int(r.readColourOn);
    for (auto& value : r.readRgb) io.Byte(value);
    io.Byte(r.reserved115);
    // speakerColour is unsigned, so Int writes and reads it through the same 32-bit cast as the
    // signed fields.
    for (auto& value : r.speakerColour) io.Int(value);
    // Text copies all 260 bytes of each name, including whatever follows the NUL; termination is
    // only checked later by Repair.
    for (auto& name : r.speakerName) io.Text(name);
    io.Int(r.windowShown);
    for (auto& value : r.windowRgb) io.Int(value);
    io.Int(r.windowAlpha);
    io.Int(r.seVolume);
    io.Int(r.bgmVolume);
    io.Int(r.voiceVolume);
    io.Int(r.reserved10708);
    io.Int(r.seMute);
    io.Int(r.bgmMute);
    io.Int(r.voiceMute);
    io.Int(r.reserved10724);
    io.Int(r.allMute);
    io.Int(r.duckBgmForVoice);
    io.Int(r.layerOption);
    io.Int(r.choiceMouseFollow);
    io.Int(r.effectSkip);
    io.Int(r.skipUnread);
    io.Int(r.saveSortKey);
    io.Int(r.saveSortDescending);
    io.Int(r.lastSaveNumber);
    io.Int(r.endingReached);
    io.Int(r.gameStarted);
    for (auto& value : r.seenPicture) io.Int(value);
    for (auto& value : r.globalValue) io.Int(value);
    io.Int(r.option40084);
    io.Int(r.option40085);
}

class Writer {
public:
    explicit Writer(uint8_t* out) : p_(out) {}
    template <class T>
    void Int(const T& value)
    {
        // Negative values are stored as their two's-complement bits; Reader::Int casts them back
        // to the same value.
        WriteLe32(p_, static_cast<uint32_t>(value));
        p_ += 4;
    }
    void Byte(const uint8_t& value) { *p_++ = value; }
    template <size_t N>
    void Text(const std::array<char, N>& text)
    {
        std::memcpy(p_, text.data(), N);
        p_ += N;
    }

private:
    uint8_t* p_;
};

class Reader {
public:
    explicit Reader(const uint8_t* in) : p_(in) {}
    template <class T>
    void Int(T& value)
    {
        value = static_cast<T>(ReadLe32(p_));
        p_ += 4;
    }
    void Byte(uint8_t& value) { value = *p_++; }
    template <size_t N>
    void Text(std::array<char, N>& text)
    {
        // No terminator is added or required here; an unterminated array is caught by IsTerminated
        // in Repair.
        std::memcpy(text.data(), p_, N);
        p_ += N;
    }

private:
    const uint8_t* p_;
};

bool InRange(int32_t value, int32_t low, int32_t high)
{
    // Both ends are inclusive: InRange(255, 0, 255) is true.
    return value >= low && value <= high;
}

template <size_t N>
bool IsTerminated(const std::array<char, N>& text)
{
    return std::find(text.begin(), text.end(), '\0') != text.end();
}

// The values any menu or dialog could have stored; anything else is damage.
struct RangedField {
    // A pointer to an int32_t member, so one table row can read and reset the same field in any
    // record; the byte field and the arrays cannot be listed here and are handled by hand in
    // Repair.
    int32_t SystemData::*field;
    int32_t low;
    int32_t high;
    const char* name;
};
// Fields missing from this table, such as layout, lastSaveNumber and globalValue, are kept exactly
// as read.
constexpr RangedField kRangedFields[] = {
    {&SystemData::fullScreen, 0, 1, "fullScreen"},
    {&SystemData::antialias, 0, 1, "antialias"},
    {&SystemData::bold, 0, 1, "bold"},
    {&SystemData::shadow, 0, 1, "shadow"},
    {&SystemData::outline, 0, 1, "outline"},
    {&SystemData::textSpeed, 0, 10, "textSpeed"},
    {&SystemData::autoAdvance, 0, 1, "autoAdvance"},
    {&SystemData::autoSpeedNoVoice, 0, 10, "autoSpeedNoVoice"},
    {&SystemData::autoSpeedVoice, 0, 10, "autoSpeedVoice"},
    {&SystemData::readColourOn, 0, 1, "readColourOn"},
    {&SystemData::windowShown, 0, 1, "windowShown"},
    {&SystemData::windowAlpha, 0, 255, "windowAlpha"},
    {&SystemData::seVolume, 0, 100, "seVolume"},
    {&SystemData::bgmVolume, 0, 100, "bgmVolume"},
    {&SystemData::voiceVolume, 0, 100, "voiceVolume"},
    {&SystemData::seMute, 0, 1, "seMute"},
    {&SystemData::bgmMute, 0, 1, "bgmMute"},
    {&SystemData::voiceMute, 0, 1, "voiceMute"},
    {&SystemData::allMute, 0, 1, "allMute"},
    {&SystemData::duckBgmForVoice, 0, 1, "duckBgmForVoice"},
    {&SystemData::layerOption, 0, 1, "layerOption"},
    {&SystemData::choiceMouseFollow, 0, 1, "choiceMouseFollow"},
    {&SystemData::effectSkip, 0, 1, "effectSkip"},
    {&SystemData::skipUnread, 0, 1, "skipUnread"},
    {&SystemData::saveSortKey, 0, 3, "saveSortKey"},
    {&SystemData::saveSortDescending, 0, 1, "saveSortDescending"},
    {&SystemData::endingReached, 0, 1, "endingReached"},
    {&SystemData::gameStarted, 0, 1, "gameStarted"},
    {&SystemData::option40084, 0, 1, "option40084"},
    {&SystemData::option40085, 0, 1, "option40085"},
};

// Gives every damaged field of `r` its default and names it.
void Repair(SystemData& r, SystemDataRepairs& repairs)
{
    // Replacements come from a freshly defaulted record, so a damaged field gets the same value a
    // new installation would.
    SystemData defaults;
    ApplySystemDataDefaults(defaults);
    for (const RangedField& ranged : kRangedFields) {
        if (InRange(r.*ranged.field, ranged.low, ranged.high)) continue;
        r.*ranged.field = defaults.*ranged.field;
        repairs.fields.push_back(ranged.name);
    }
    if (r.speakerColoursOn > 1) {
        r.speakerColoursOn = defaults.speakerColoursOn;
        repairs.fields.push_back("speakerColoursOn");
    }
    // The three components are judged together: one channel out of 0..255 resets the whole colour.
    if (!std::all_of(r.windowRgb.begin(), r.windowRgb.end(), [](int32_t c) { return InRange(c, 0, 255); })) {
        r.windowRgb = defaults.windowRgb;
        repairs.fields.push_back("windowRgb");
    }
    // A flag of one picture is one field: the others stay unlocked.
    bool seenDamaged = false;
    for (int32_t& seen : r.seenPicture)
        if (!InRange(seen, 0, 1)) {
            seen = 0;
            seenDamaged = true;
        }
    if (seenDamaged) repairs.fields.push_back("seenPicture");
    // Without a NUL in its 35 bytes the face name would be read past its array by string
    // functions, so the whole name is replaced.
    if (!IsTerminated(r.fontName)) {
        r.fontName = defaults.fontName;
        repairs.fields.push_back("fontName");
    }
    // The names are left as read; only repairs.speakerTable and the list tell the caller to reload
    // the table.
    if (!std::all_of(r.speakerName.begin(), r.speakerName.end(), [](const auto& name) { return IsTerminated(name); })) {
        repairs.speakerTable = true;
        repairs.fields.push_back("speakerName");
    }
}

}  // namespace

void ApplySystemDataDefaults(SystemData& r)
{
    // Every member initialiser is zero, so this clears all fields, the speaker table and the
    // reserved bytes included, before the defaults below.
    r = SystemData{};
    r.layout = {446, 324, 24, 18, 50, 300, 600, 200};
    static constexpr char kFont[] = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ ゴシック"
    static_assert(sizeof(kFont) <= SystemData::kFontNameSize);
    // sizeof(kFont) counts the terminating NUL, so the copied name is terminated; the
    // static_assert keeps it inside the 35-byte array.
    std::memcpy(r.fontName.data(), kFont, sizeof(kFont));
    r.antialias = 1;
    r.shadow = 1;
    r.choiceTextRgb = {255, 255, 255};
    r.textSpeed = 3;
    r.autoSpeedNoVoice = 7;
    r.autoSpeedVoice = 7;
    r.readRgb = {0, 255, 255};
    r.windowShown = 1;
    r.windowAlpha = 160;
    r.duckBgmForVoice = 1;
    r.choiceMouseFollow = 1;
    r.option40084 = 1;
    r.option40085 = 1;
}

std::vector<uint8_t> EncodeSystemData(const SystemData& record)
{
    // Zero-filled first, although the visit writes all kSize bytes, so no byte of the image is
    // ever uninitialised.
    std::vector<uint8_t> bytes(SystemData::kSize, 0);
    Writer writer(bytes.data());
    VisitFields(record, writer);
    return bytes;
}

bool DecodeSystemData(const std::vector<uint8_t>& bytes, SystemData& record, SystemDataRepairs& repairs)
{
    // Reset even on the early false return, so no earlier call's list is ever reported again.
    repairs = SystemDataRepairs{};
    // This length check is the only guard for the Reader, which walks exactly kSize bytes without
    // bounds checks.
    if (bytes.size() != SystemData::kSize) return false;
    Reader reader(bytes.data());
    VisitFields(record, reader);
    Repair(record, repairs);
    return true;
}
