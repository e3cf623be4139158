/*
 * Reads and writes one page as a flat byte record. TextPageView decodes little-endian 32-bit
 * integers, NUL-padded text and packed glyph and ruby records at fixed offsets, and TextPage
 * encodes them back into the same bytes. Counts are clamped on both read and write, and index
 * accessors return an empty record, or ignore the write, when out of range. The glyph capacity
 * shrinks to kGlyphsBesideVoices while any voice name is set. ClearPage zeroes the whole record
 * and marks it as having no speaker.
 */
#include "game/text/TextPage.h"

#include <algorithm>
#include <cstring>

#include "game/base/LittleEndian.h"
#include "game/base/SjisText.h"

using namespace text_page;

namespace {
// Glyph record fields.
constexpr size_t kText = 4;
constexpr size_t kWidth = 8;
constexpr size_t kHeight = 12;
constexpr size_t kX = 16;
constexpr size_t kY = 20;
constexpr size_t kRgb = 24;
constexpr size_t kIsIcon = 29;
constexpr size_t kIconIndex = 30;
// Ruby entry fields.
constexpr size_t kRubyText = 4;
constexpr size_t kRubyBase = 20;
constexpr uint8_t kNoIcon = 0xFF;

// Values below zero read as 0 and values above limit read as limit, so a count taken from the
// bytes stays within 0..limit.
int Clamp(int32_t value, int limit) { return std::clamp<int32_t>(value, 0, limit); }
}  // namespace

int32_t TextPageView::Int(size_t offset) const
{
    return static_cast<int32_t>(ReadLe32(bytes_ + offset));
}

std::string_view TextPageView::Text(size_t offset, size_t size) const
{
    const char* p = reinterpret_cast<const char*>(bytes_ + offset);
    // strnlen stops at the field's size, so a field with no terminator yields exactly size bytes.
    return std::string_view(p, strnlen(p, size));
}

GlyphRecord TextPageView::ReadGlyph(const uint8_t* p)
{
    GlyphRecord g;
    g.text[0] = static_cast<char>(p[kText]);
    // The second text byte is kept only when the first is nonzero, so an empty glyph text stays
    // empty.
    g.text[1] = g.text[0] ? static_cast<char>(p[kText + 1]) : 0;
    g.width = static_cast<int32_t>(ReadLe32(p + kWidth));
    g.height = static_cast<int32_t>(ReadLe32(p + kHeight));
    g.x = static_cast<int32_t>(ReadLe32(p + kX));
    g.y = static_cast<int32_t>(ReadLe32(p + kY));
    std::memcpy(g.rgb, p + kRgb, 3);
    g.isIcon = p[kIsIcon] != 0;
    g.iconIndex = p[kIconIndex] == kNoIcon ? -1 : p[kIconIndex];
    return g;
}

int TextPageView::GlyphCapacity() const
{
    // Any non-empty voice name limits the glyphs to kGlyphsBesideVoices; only when every name is
    // empty is the full kMaxGlyphs available.
    for (int i = 0; i < kVoiceCount; ++i)
        if (!VoiceName(i).empty()) return kGlyphsBesideVoices;
    return kMaxGlyphs;
}

// A stored count above the current capacity reads as the capacity, e.g. after a voice name is set
// on a full page.
int TextPageView::GlyphCount() const { return Clamp(Int(glyphCount), GlyphCapacity()); }
int TextPageView::RubyCount() const { return Clamp(Int(rubyCount), kMaxRubies); }
int TextPageView::RubyGlyphCount() const { return Clamp(Int(rubyGlyphCount), kMaxRubyGlyphs); }

GlyphRecord TextPageView::Glyph(int index) const
{
    // An out-of-range index gives a default record rather than reading outside the array.
    if (index < 0 || index >= kMaxGlyphs) return {};
    return ReadGlyph(bytes_ + glyphs + size_t(index) * kGlyphSize);
}

RubyEntry TextPageView::Ruby(int index) const
{
    if (index < 0 || index >= kMaxRubies) return {};
    const size_t at = rubies + size_t(index) * kRubySize;
    return RubyEntry{Int(at), Text(at + kRubyText, kRubyTextSize), Int(at + kRubyBase)};
}

GlyphRecord TextPageView::RubyGlyph(int index) const
{
    if (index < 0 || index >= kMaxRubyGlyphs) return {};
    return ReadGlyph(bytes_ + rubyGlyphs + size_t(index) * kGlyphSize);
}

std::string_view TextPageView::Speaker() const { return Text(speaker, kSpeakerSize); }
int32_t TextPageView::SpeakerIndex() const { return Int(speakerIndex); }
int32_t TextPageView::RevealedCount() const { return Int(revealedCount); }
int32_t TextPageView::TextRight() const { return Int(textRight); }
int32_t TextPageView::TextBottom() const { return Int(textBottom); }

std::string_view TextPageView::VoiceName(int index) const
{
    if (index < 0 || index >= kVoiceCount) return {};
    return Text(voiceNames + size_t(index) * kVoiceNameSize, kVoiceNameSize);
}

void TextPage::SetInt(size_t offset, int32_t value)
{
    WriteLe32(data_ + offset, static_cast<uint32_t>(value));
}

void TextPage::SetText(size_t offset, size_t size, std::string_view text)
{
    // The text is cut at a character boundary to at most size - 1 bytes and the rest of the field
    // is zeroed, so a terminator always follows.
    const size_t length = SjisPrefixLength(text, size - 1);
    if (length) std::memcpy(data_ + offset, text.data(), length);
    std::memset(data_ + offset + length, 0, size - length);
}

void TextPage::WriteGlyph(uint8_t* p, const GlyphRecord& g)
{
    // The whole record is zeroed first, so bytes between fields are always 0.
    std::memset(p, 0, kGlyphSize);
    p[kText] = static_cast<uint8_t>(g.text[0]);
    p[kText + 1] = g.text[0] ? static_cast<uint8_t>(g.text[1]) : 0;
    WriteLe32(p + kWidth, static_cast<uint32_t>(g.width));
    WriteLe32(p + kHeight, static_cast<uint32_t>(g.height));
    WriteLe32(p + kX, static_cast<uint32_t>(g.x));
    WriteLe32(p + kY, static_cast<uint32_t>(g.y));
    std::memcpy(p + kRgb, g.rgb, 3);
    p[kIsIcon] = g.isIcon ? 1 : 0;
    // Indexes the byte cannot hold, negative or 255 and up, are stored as no icon: 300 reads back
    // as -1.
    p[kIconIndex] = g.iconIndex < 0 || g.iconIndex >= kNoIcon ? kNoIcon : static_cast<uint8_t>(g.iconIndex);
}

// Writing a count clamps it exactly as reading does.
void TextPage::SetGlyphCount(int count) { SetInt(glyphCount, Clamp(count, GlyphCapacity())); }
void TextPage::SetRubyCount(int count) { SetInt(rubyCount, Clamp(count, kMaxRubies)); }
void TextPage::SetRubyGlyphCount(int count) { SetInt(rubyGlyphCount, Clamp(count, kMaxRubyGlyphs)); }

void TextPage::SetGlyph(int index, const GlyphRecord& glyph)
{
    // Writes past the current glyph capacity are ignored.
    if (index < 0 || index >= GlyphCapacity()) return;
    WriteGlyph(data_ + glyphs + size_t(index) * kGlyphSize, glyph);
}

void TextPage::SetRuby(int index, const RubyEntry& ruby)
{
    if (index < 0 || index >= kMaxRubies) return;
    const size_t at = rubies + size_t(index) * kRubySize;
    SetInt(at, ruby.firstGlyph);
    SetText(at + kRubyText, kRubyTextSize, ruby.text);
    SetInt(at + kRubyBase, ruby.baseBytes);
}

void TextPage::SetRubyGlyph(int index, const GlyphRecord& glyph)
{
    if (index < 0 || index >= kMaxRubyGlyphs) return;
    WriteGlyph(data_ + rubyGlyphs + size_t(index) * kGlyphSize, glyph);
}

void TextPage::SetSpeaker(std::string_view name, int32_t index)
{
    SetText(speaker, kSpeakerSize, name);
    SetInt(speakerIndex, index);
}

void TextPage::SetRevealedCount(int32_t count) { SetInt(revealedCount, count); }

void TextPage::SetTextExtent(int32_t right, int32_t bottom)
{
    SetInt(textRight, right);
    SetInt(textBottom, bottom);
}

void TextPage::SetVoiceName(int index, std::string_view name)
{
    if (index < 0 || index >= kVoiceCount) return;
    SetText(voiceNames + size_t(index) * kVoiceNameSize, kVoiceNameSize, name);
}

void ClearPage(TextPage page)
{
    // Zeroing alone would leave speaker index 0, which AddGlyphs treats as having a speaker;
    // SetSpeaker resets it to -1 with an empty name.
    std::memset(page.Data(), 0, kSize);
    page.SetSpeaker({}, -1);
}
