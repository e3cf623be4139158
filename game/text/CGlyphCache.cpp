/*
 * Caches the glyphs of one- and two-byte characters, keyed by face, height, width, weight and the
 * packed bytes; empty or longer strings go straight to the wrapped engine. Each entry, including a
 * null for a missing glyph, costs kEntryBytes plus its marks. An insert that would pass the limit
 * first clears the whole map, which invalidates every pointer returned earlier.
 */
#include "game/text/CGlyphCache.h"

#include <functional>

namespace {

// Bookkeeping every kept entry costs besides its marks, so that entries without marks count.
constexpr size_t kEntryBytes = 64;

}  // namespace

size_t CGlyphCache::KeyHash::operator()(const Key& key) const
{
    size_t hash = std::hash<std::string>{}(key.face);
    // Each field is folded in by multiplying the running hash and then xoring the field.
    for (uint32_t part : {uint32_t(key.height), uint32_t(key.width), uint32_t(key.weight), key.character})
        hash = hash * 1000003u ^ part;
    return hash;
}

CGlyphCache::CGlyphCache(platform::FontEngine& fonts, size_t byteLimit) : fonts_(fonts), byteLimit_(byteLimit) {}

const platform::GlyphImage* CGlyphCache::Render(const platform::FontRequest& request, std::string_view character)
{
    if (character.empty() || character.size() > 2) return fonts_.Render(request, character);
    const uint32_t first = uint8_t(character[0]);
    const uint32_t second = character.size() == 2 ? uint8_t(character[1]) : 0;
    // The byte count sits above the bytes, so "A" (0x41) packs to 0x10041, while the pair 0x00
    // 0x41 packs to 0x20041.
    const uint32_t code = uint32_t(character.size()) << 16 | first << 8 | second;
    Key key{std::string(request.face), request.height, request.width, request.weight, code};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second.get();

    const platform::GlyphImage* drawn = fonts_.Render(request, character);
    // A copy is stored so that the pointer returned is owned by the map.
    std::unique_ptr<platform::GlyphImage> kept = drawn ? std::make_unique<platform::GlyphImage>(*drawn) : nullptr;
    const size_t cost = kEntryBytes + (kept ? kept->marks.size() : 0);
    // The map is cleared before inserting, so the new entry always goes in, even one that alone
    // exceeds the limit.
    if (bytes_ + cost > byteLimit_) {
        glyphs_.clear();
        bytes_ = 0;
    }
    bytes_ += cost;
    return glyphs_.emplace(std::move(key), std::move(kept)).first->second.get();
}
