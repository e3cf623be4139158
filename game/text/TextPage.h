// One message-window page as the fixed 8892-byte record that the interpreter state keeps and
// save files store: glyph records, ruby entries and their laid-out characters, the speaker
// and the voices started while the page was current. TextPage reads and writes the fields at
// their offsets; nothing outside the record is ever touched.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace text_page {
inline constexpr size_t kSize = 8892;
inline constexpr size_t kGlyphSize = 32;
inline constexpr int kMaxGlyphs = 200;
// Glyph records from here on share their bytes with the voice names.
inline constexpr int kGlyphsBesideVoices = 197;
inline constexpr int kVoiceCount = 3;
inline constexpr size_t kVoiceNameSize = 32;
inline constexpr size_t kSpeakerSize = 32;
inline constexpr int kMaxRubies = 16;
inline constexpr size_t kRubySize = 24;
inline constexpr size_t kRubyTextSize = 16;
inline constexpr int kMaxRubyGlyphs = 64;

inline constexpr size_t glyphs = 0;
inline constexpr size_t voiceNames = 6304;
inline constexpr size_t speaker = 6400;
inline constexpr size_t glyphCount = 6432;
inline constexpr size_t rubies = 6436;
inline constexpr size_t rubyCount = 6820;
inline constexpr size_t rubyGlyphs = 6824;
inline constexpr size_t rubyGlyphCount = 8872;
inline constexpr size_t textRight = 8876;
inline constexpr size_t textBottom = 8880;
inline constexpr size_t speakerIndex = 8884;
inline constexpr size_t revealedCount = 8888;
static_assert(glyphs + kMaxGlyphs * kGlyphSize == speaker);
static_assert(voiceNames == glyphs + kGlyphsBesideVoices * kGlyphSize);
static_assert(rubies + kMaxRubies * kRubySize == rubyCount);
static_assert(rubyGlyphs + kMaxRubyGlyphs * kGlyphSize == rubyGlyphCount);
static_assert(revealedCount + 4 == kSize);
}  // namespace text_page

// One laid-out character: a glyph of the text, a line feed (width 0) or an inline icon.
struct GlyphRecord {
    char text[3] = {0, 0, 0};  // one or two bytes and a NUL
    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t rgb[3] = {0, 0, 0};
    bool isIcon = false;
    int iconIndex = -1;  // -1 when the icon list lacks the key

    std::string_view Text() const { return std::string_view(text, text[1] ? 2 : text[0] ? 1 : 0); }
    bool IsLineFeed() const { return text[0] == '\n' && !isIcon; }
};

struct RubyEntry {
    int32_t firstGlyph = 0;
    std::string_view text;  // at most 15 bytes
    int32_t baseBytes = 0;
};

// Read access to a page record.
class TextPageView {
public:
    explicit TextPageView(const uint8_t* bytes) : bytes_(bytes) {}

    // Counts as stored, clamped to what the record can hold (a save may carry any value).
    int GlyphCount() const;
    int RubyCount() const;
    int RubyGlyphCount() const;
    GlyphRecord Glyph(int index) const;
    RubyEntry Ruby(int index) const;
    GlyphRecord RubyGlyph(int index) const;
    std::string_view Speaker() const;
    int32_t SpeakerIndex() const;
    int32_t RevealedCount() const;
    int32_t TextRight() const;
    int32_t TextBottom() const;
    std::string_view VoiceName(int index) const;
    // Glyph records that may be used: fewer while a voice name occupies their bytes.
    int GlyphCapacity() const;

protected:
    int32_t Int(size_t offset) const;
    std::string_view Text(size_t offset, size_t size) const;
    static GlyphRecord ReadGlyph(const uint8_t* p);

    const uint8_t* bytes_;
};

// Read and write access to a page record.
class TextPage : public TextPageView {
public:
    explicit TextPage(uint8_t* bytes) : TextPageView(bytes), data_(bytes) {}

    uint8_t* Data() { return data_; }
    void SetGlyphCount(int count);
    void SetGlyph(int index, const GlyphRecord& glyph);
    void SetRubyCount(int count);
    void SetRuby(int index, const RubyEntry& ruby);
    void SetRubyGlyphCount(int count);
    void SetRubyGlyph(int index, const GlyphRecord& glyph);
    void SetSpeaker(std::string_view name, int32_t index);
    void SetRevealedCount(int32_t count);
    void SetTextExtent(int32_t right, int32_t bottom);
    void SetVoiceName(int index, std::string_view name);

private:
    void SetInt(size_t offset, int32_t value);
    void SetText(size_t offset, size_t size, std::string_view text);
    static void WriteGlyph(uint8_t* p, const GlyphRecord& glyph);

    uint8_t* data_;
};

// Zeroes the page; no speaker (index -1).
void ClearPage(TextPage page);
