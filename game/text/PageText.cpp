/*
 * Turns text into glyph records on a page and lays them out. AppendText decodes characters and
 * {key} icon references into glyphs, then calls LayoutPage. AppendRuby first records a ruby entry
 * that points at the glyph index where the text will start. LayoutPage redoes the whole page each
 * time: it places every glyph from the start, rebuilds all ruby glyphs from the ruby entries,
 * breaks lines and sets the text extent. Each step reports what did not fit in a PageOverflow, and
 * the flags are merged up through the calls.
 */
#include "game/text/PageText.h"

#include <algorithm>
#include <cstring>

#include "platform/Encoding.h"

using namespace page_text;

namespace {
// The one-byte line feed that CR and text lines put into a page.
constexpr char kLineFeed = '\n';
// Glyph sizes a style may ask for; WinFontSize takes any number.
constexpr int32_t kMaxGlyphSize = 800;

// Lead 0x81 trail bytes of "、" "。" "」" "！" "？" "）" "〕" "］" "｝" "〉" "》" "』" "】".
constexpr unsigned char kKinsokuTrails[] = {0x41, 0x42, 0x76, 0x49, 0x48, 0x6a, 0x6c,
                                            0x6e, 0x70, 0x72, 0x74, 0x78, 0x7a};

int32_t GlyphSize(int32_t size) { return std::clamp<int32_t>(size, 0, kMaxGlyphSize); }

GlyphRecord NewGlyph(const TextStyle& style, std::string_view character, const uint8_t* rgb)
{
    GlyphRecord g;
    std::memcpy(g.text, character.data(), std::min<size_t>(character.size(), 2));
    const bool lineFeed = character.size() == 1 && character[0] == kLineFeed;
    // A one-byte character is half as wide as a two-byte one (width 18 gives 9), and a line feed
    // takes no width.
    g.width = lineFeed ? 0 : GlyphSize(style.glyphWidth) * int32_t(character.size()) / 2;
    g.height = GlyphSize(style.glyphHeight);
    std::memcpy(g.rgb, rgb, 3);
    return g;
}

// Where the "}" closing an icon key that opens at `pos` stands, or npos when `pos` holds no
// "{" or nothing closes it. The key is read by character: a second byte may be the byte of
// "}" ("\x83\x7d" is a katakana "ma").
size_t IconKeyEnd(std::string_view text, size_t pos)
{
    if (text[pos] != '{') return std::string_view::npos;
    // Precondition: pos lies inside text. Stepping by whole characters means only lead or one-byte
    // positions are compared with '}'.
    for (size_t at = pos + 1; at < text.size(); at += platform::SjisCharLengthByLead(text, at))
        if (text[at] == '}') return at;
    return std::string_view::npos;
}

// Bytes of `text` as a ruby base: each "{key}" counts as the two bytes of its icon.
int32_t BaseBytes(std::string_view text)
{
    int32_t bytes = 0;
    for (size_t pos = 0; pos < text.size();) {
        if (const size_t close = IconKeyEnd(text, pos); close != std::string_view::npos) {
            // Example: "{star}ab" counts 2 + 1 + 1 = 4 bytes.
            bytes += 2;
            pos = close + 1;
            continue;
        }
        const size_t length = platform::SjisCharLengthByLead(text, pos);
        bytes += int32_t(length);
        pos += length;
    }
    return bytes;
}

// Lays out the characters of ruby entry `ruby` over the glyph `base` on line k.
void PlaceRuby(TextPage& page, const RubyEntry& ruby, const GlyphRecord& base, int k, PageOverflow& overflow)
{
    const int32_t bytes = int32_t(ruby.text.size());
    const int32_t h = bytes / 2;
    // h is the ruby's character count at two bytes each; g is the width of the base text.
    const int32_t g = base.width * ruby.baseBytes / 2;
    int32_t n = 0;
    int32_t l = 0;
    // When the ruby row is narrower than its base and has at least two full-width characters, the
    // spare width n (less one cell when above 7) is spread as gaps of l between characters. Here h
    // is at least 2, so h - 1 is never zero.
    if (kRubyCell * h < g && bytes > 3) {
        n = g - kRubyCell * h;
        if (n > kRubyCell) n -= kRubyCell;
        l = n / (h - 1);
    }
    int j = 0;
    for (size_t pos = 0; pos < ruby.text.size(); ++j) {
        const size_t length = platform::SjisCharLengthByLead(ruby.text, pos);
        const int index = page.RubyGlyphCount();
        // Ruby characters past the page's limit are dropped and flagged; those already placed
        // stay.
        if (index >= text_page::kMaxRubyGlyphs) {
            overflow.rubyGlyphs = true;
            return;
        }
        GlyphRecord glyph;
        std::memcpy(glyph.text, ruby.text.data() + pos, length);
        glyph.width = kRubyCell;
        glyph.height = kRubyCell;
        // Centres the row over the base: g = 36 and 6 ruby bytes give h = 3, n = 15 - 7 = 8 and l
        // = 4, so characters start at base.x + 4, + 15 and + 26.
        glyph.x = j * (l + kRubyCell) + g / 2 + base.x - (kRubyCell * h + n) / 2;
        // base.y is still the line's top before its 9-pixel ruby gap is added, so y + 7 lands on
        // the text's final top, lineTop + 9 * (k + 1), which is the edge ShowGlyph matches.
        glyph.y = base.y + 9 * k + 2;
        glyph.rgb[0] = glyph.rgb[1] = glyph.rgb[2] = 255;
        page.SetRubyGlyph(index, glyph);
        page.SetRubyGlyphCount(index + 1);
        pos += length;
    }
}
}  // namespace

void PageOverflow::Merge(const PageOverflow& other)
{
    // Flags only ever turn on, so an overflow anywhere in a chain of calls is kept.
    glyphs |= other.glyphs;
    rubies |= other.rubies;
    rubyGlyphs |= other.rubyGlyphs;
    lines |= other.lines;
}

bool IsKinsoku(std::string_view character)
{
    if (character.empty()) return true;
    // Only two-byte characters with lead 0x81 can match.
    if (character.size() != 2 || static_cast<unsigned char>(character[0]) != 0x81) return false;
    const auto trail = static_cast<unsigned char>(character[1]);
    return std::find(std::begin(kKinsokuTrails), std::end(kKinsokuTrails), trail) != std::end(kKinsokuTrails);
}

namespace {
PageOverflow AddGlyphs(TextPage& page, const TextStyle& style, std::string_view text, const IconFinder& findIcon,
                       const uint8_t* speakerRgb)
{
    PageOverflow overflow;
    // The speaker colour applies only while the page has a speaker index of 0 or more.
    const uint8_t* rgb = speakerRgb && page.SpeakerIndex() >= 0 ? speakerRgb : style.rgb;
    int count = page.GlyphCount();
    for (size_t pos = 0; pos < text.size();) {
        GlyphRecord glyph;
        const size_t close = IconKeyEnd(text, pos);
        if (close != std::string_view::npos) {
            glyph = NewGlyph(style, kIconText, rgb);
            glyph.isIcon = true;
            // Without a finder every icon gets -1; the key passed is the text between the braces.
            glyph.iconIndex = findIcon ? findIcon(text.substr(pos + 1, close - pos - 1)) : -1;
            pos = close + 1;
        } else {
            const size_t length = platform::SjisCharLengthByLead(text, pos);
            glyph = NewGlyph(style, text.substr(pos, length), rgb);
            pos += length;
        }
        // The character is decoded before the capacity check, so the first glyph that does not
        // fit, and everything after it, is dropped.
        if (count >= page.GlyphCapacity()) {
            overflow.glyphs = true;
            break;
        }
        page.SetGlyph(count++, glyph);
        // The count is written after each glyph, so the page stays consistent when the loop stops
        // early.
        page.SetGlyphCount(count);
    }
    return overflow;
}
}  // namespace

PageOverflow AppendText(TextPage page, const TextStyle& style, std::string_view text, const IconFinder& findIcon,
                        const uint8_t* speakerRgb)
{
    PageOverflow overflow = AddGlyphs(page, style, text, findIcon, speakerRgb);
    overflow.Merge(LayoutPage(page, style.left));
    return overflow;
}

PageOverflow AppendRuby(TextPage page, const TextStyle& style, std::string_view text, std::string_view ruby,
                        const IconFinder& findIcon, const uint8_t* speakerRgb)
{
    PageOverflow overflow;
    const int index = page.RubyCount();
    if (index < text_page::kMaxRubies) {
        // The entry's first glyph is the current count, the index where the appended text will
        // start; when the ruby list is full, the text is still appended.
        page.SetRuby(index, RubyEntry{page.GlyphCount(), ruby, BaseBytes(text)});
        page.SetRubyCount(index + 1);
    } else {
        overflow.rubies = true;
    }
    overflow.Merge(AppendText(page, style, text, findIcon, speakerRgb));
    return overflow;
}

PageOverflow LayoutPage(TextPage page, int32_t left)
{
    PageOverflow overflow;
    const int count = page.GlyphCount();
    const int rubyCount = page.RubyCount();
    // Ruby glyphs are rebuilt from scratch on every layout.
    page.SetRubyGlyphCount(0);
    int32_t x = left;
    int32_t lineTop = 0;
    int k = 0;
    int lineStart = 0;
    int nextRuby = 0;
    bool afterWrap = false;
    int laidOut = 0;
    for (int i = 0; i < count && k < kLineLimit; ++i) {
        GlyphRecord glyph = page.Glyph(i);
        // Each glyph first gets the running x and the line's top; its y is redone once the line
        // ends.
        glyph.x = x;
        glyph.y = lineTop;
        x += glyph.width;
        page.SetGlyph(i, glyph);
        // Entries are consumed in order; one whose first glyph is at or before i is placed only if
        // it points exactly at i, so entries out of order are passed over.
        while (nextRuby < rubyCount && page.Ruby(nextRuby).firstGlyph <= i) {
            const RubyEntry ruby = page.Ruby(nextRuby++);
            if (ruby.firstGlyph == i) PlaceRuby(page, ruby, glyph, k, overflow);
        }
        laidOut = i + 1;

        const int lineGlyphs = i - lineStart + 1;
        const bool last = i + 1 == count;
        const GlyphRecord next = last ? GlyphRecord{} : page.Glyph(i + 1);
        bool ends = false;
        bool wraps = false;
        // A line feed ends its line unless it comes right after an automatic wrap, so a feed at a
        // wrap point makes no empty line.
        if (glyph.IsLineFeed() && !afterWrap) {
            ends = true;
        } else if (x + glyph.width > kPageWidth || last || (lineGlyphs >= kLineGlyphs && !IsKinsoku(next.Text())) ||
                   lineGlyphs >= kMaxLineGlyphs) {
            ends = wraps = true;
        }
        afterWrap = false;
        if (!ends) continue;

        int32_t tallest = 0;
        for (int j = lineStart; j <= i; ++j) {
            GlyphRecord placed = page.Glyph(j);
            placed.y = lineTop + 9 * (k + 1);
            tallest = std::max(tallest, placed.height);
            page.SetGlyph(j, placed);
        }
        lineTop += tallest;
        x = left;
        ++k;
        lineStart = i + 1;
        afterWrap = wraps;
    }
    // The loop stops after nine lines; laidOut then marks the first glyph that got no place.
    if (laidOut < count) {
        // Text past the last line is dropped, so nothing keeps a stale place.
        overflow.lines = true;
        page.SetGlyphCount(laidOut);
    }

    // The extent covers laid-out glyphs only; ruby glyphs are not counted.
    int32_t right = 0;
    int32_t bottom = 0;
    for (int i = 0; i < laidOut; ++i) {
        const GlyphRecord glyph = page.Glyph(i);
        right = std::max(right, glyph.x + glyph.width);
        bottom = std::max(bottom, glyph.y + glyph.height);
    }
    page.SetTextExtent(right, bottom);
    return overflow;
}
