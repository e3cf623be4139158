// A font engine whose glyphs the test draws: each character has one image, given as rows
// ('#' marked, anything else not), returned at every size. Every request is recorded.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fonts.h"

class SyntheticFonts : public platform::FontEngine {
public:
    struct Request {
        std::string face;
        int height = 0;
        int width = 0;
        int weight = 0;
        std::string character;
    };

    // The glyph of `character`; its first row lies `top` rows below the cell's top, its
    // first column `left` columns right of the cell's left.
    void SetGlyph(std::string_view character, const std::vector<std::string>& rows, int left = 0, int top = 0);
    // Characters without a glyph of their own get this one.
    void SetAnyGlyph(const std::vector<std::string>& rows, int left = 0, int top = 0);
    void SetMissingFace(std::string_view face) { missingFaces_.insert(std::string(face)); }

    const platform::GlyphImage* Render(const platform::FontRequest& request, std::string_view character) override;
    bool HasFace(std::string_view face) override { return missingFaces_.count(std::string(face)) == 0; }

    const std::vector<Request>& requests() const { return requests_; }

    static platform::GlyphImage MakeImage(const std::vector<std::string>& rows, int left, int top);

private:
    std::map<std::string, platform::GlyphImage, std::less<>> glyphs_;
    std::vector<platform::GlyphImage> any_;  // empty, or the one glyph for every character
    std::set<std::string> missingFaces_;
    std::vector<Request> requests_;
};
