// Keeps the glyphs a font engine drew, by face, size, weight and character, so that a page
// drawn again costs no font engine call. Answers exactly as the engine it wraps; when the
// kept marks grow past a limit they are all dropped and gathered again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Fonts.h"

class CGlyphCache : public platform::FontEngine {
public:
    static constexpr size_t kDefaultByteLimit = size_t(16) << 20;

    explicit CGlyphCache(platform::FontEngine& fonts, size_t byteLimit = kDefaultByteLimit);

    const platform::GlyphImage* Render(const platform::FontRequest& request, std::string_view character) override;
    bool HasFace(std::string_view face) override { return fonts_.HasFace(face); }

private:
    struct Key {
        std::string face;
        int height;
        int width;
        int weight;
        uint32_t character;  // byte count, then the bytes

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    platform::FontEngine& fonts_;
    size_t byteLimit_;
    size_t bytes_ = 0;
    // Null for a character the engine has no glyph for.
    std::unordered_map<Key, std::unique_ptr<platform::GlyphImage>, KeyHash> glyphs_;
};
