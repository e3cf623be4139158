/*
 * Builds glyph bitmaps from text rows in which '#' marks ink. The bitmaps are stored either per
 * character or as one catch-all glyph. Render logs each request, then returns the character's own
 * glyph, otherwise the catch-all, otherwise null.
 */
#include "tests/doubles/SyntheticFonts.h"

#include <algorithm>

platform::GlyphImage SyntheticFonts::MakeImage(const std::vector<std::string>& rows, int left, int top)
{
    platform::GlyphImage image;
    image.left = left;
    image.top = top;
    image.height = int(rows.size());
    // The width is the longest row's; shorter rows are padded with blank marks. For example, rows
    // {"#", "##."} give a 3x2 image with marks 1,0,0,1,1,0.
    for (const std::string& row : rows) image.width = std::max(image.width, int(row.size()));
    image.marks.assign(size_t(image.width) * size_t(image.height), 0);
    for (int j = 0; j < image.height; ++j)
        for (int i = 0; i < int(rows[size_t(j)].size()); ++i)
            image.marks[size_t(j) * size_t(image.width) + size_t(i)] = rows[size_t(j)][size_t(i)] == '#';
    return image;
}

void SyntheticFonts::SetGlyph(std::string_view character, const std::vector<std::string>& rows, int left, int top)
{
    glyphs_[std::string(character)] = MakeImage(rows, left, top);
}

void SyntheticFonts::SetAnyGlyph(const std::vector<std::string>& rows, int left, int top)
{
    // Replaces any earlier catch-all, so at most one is kept.
    any_.assign(1, MakeImage(rows, left, top));
}

const platform::GlyphImage* SyntheticFonts::Render(const platform::FontRequest& request, std::string_view character)
{
    // Logged before the height check, so rejected requests are recorded too.
    requests_.push_back({std::string(request.face), request.height, request.width, request.weight, std::string(character)});
    // A height outside 1 to kMaxHeight gets null even when a glyph is set for the character.
    if (request.height < 1 || request.height > kMaxHeight) return nullptr;
    // An exact per-character glyph takes precedence over the catch-all.
    if (auto found = glyphs_.find(character); found != glyphs_.end()) return &found->second;
    return any_.empty() ? nullptr : &any_.front();
}
