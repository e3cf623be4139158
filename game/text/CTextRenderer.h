// The one text drawing service. The font engine gives the marks of each character; the
// renderer transfers them into a surface with its own arithmetic: plain, antialiased by 2x
// supersampling, with a grey outline, or both. Callers set colour, cell size, position,
// weight, mode and face before each draw; the draws leave them as they were.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/text/CGlyphWorkArea.h"
#include "game/text/GlyphTransfer.h"
#include "game/text/TextPixel.h"
#include "platform/Fonts.h"

class CDirectDrawSurface;

class CTextRenderer {
public:
    // Drawing modes; 1, 5 and 6 draw nothing.
    static constexpr int kModePlain = 0;
    static constexpr int kModeAntialiased = 2;
    static constexpr int kModeOutlined = 3;
    static constexpr int kModeAntialiasedOutlined = 4;
    static constexpr int kModeLast = 6;
    // The face every renderer starts with.
    static constexpr const char* kGothicFace = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ ゴシック"
    // Face names are cut to this many bytes, on a character boundary.
    static constexpr size_t kFaceNameBytes = 31;

    explicit CTextRenderer(platform::FontEngine& fonts);

    // Creates the work area, once. 0 on success, 1 when its memory cannot be had.
    int Prepare();

    // Each channel clamped to 0 to 255.
    void SetColour(int r, int g, int b);
    // Negative sizes become 0.
    void SetCellSize(int width, int height);
    void SetPosition(int x, int y);
    // Font weight 100 x n, n clamped to 0 to 10 (0 lets the font engine choose).
    void SetWeight(int n);
    // Clamped to 0 to 6.
    void SetMode(int mode);
    // A face the font engine does not have is drawn in the Gothic face; that is logged once
    // for each such name.
    void SetFace(std::string_view name);

    // Draws `text` from the position on: a two-byte character advances the cell width, a
    // one-byte character half of it; each cell is cut to the target. Updates the target's
    // alpha plane. 0 when done, 1 when the target has no pixels or nothing was prepared.
    int DrawString(CDirectDrawSurface* target, std::string_view text);
    // Draws the first character of `character` at the position straight into the target's
    // colours; no plane changes. Modes 0 and 3 draw as DrawToDevice. Results as DrawString.
    int DrawChar(CDirectDrawSurface* target, std::string_view character);
    // DrawChar for every character of `text` (one or two bytes), the pen starting at (x, y)
    // and moving `pitch` pixels a character. Results as DrawString.
    int DrawCharsAtPitch(CDirectDrawSurface* target, std::string_view text, int x, int y, int pitch);
    // Plain text output, unclipped by any cell: two bytes of `text` at a time, the i-th pair
    // at x + i x cell width (a second one-byte character in a pair half a cell further).
    // Needs no preparation. 0 when done, 1 when the target has no pixels.
    int DrawToDevice(CDirectDrawSurface* target, std::string_view text);

private:
    std::optional<GlyphStyle> Style() const;
    // The character's marks at the cell height times `scale`; null when it has none.
    const platform::GlyphImage* Render(std::string_view character, int scale);
    // One character of DrawString (into the plane too) or DrawChar, with its cell's top left
    // at (x, y).
    void DrawCharacter(CDirectDrawSurface& target, int64_t x, int64_t y, std::string_view character,
                       bool intoPlane);

    platform::FontEngine& fonts_;
    CGlyphWorkArea work_;
    text::Rgb colour_{255, 255, 255};
    int cellWidth_ = 18;
    int cellHeight_ = 18;
    int x_ = 0;
    int y_ = 0;
    int weight_ = 0;
    int mode_ = kModePlain;
    std::string faceName_;
    std::set<std::string> reportedFaces_;  // missing faces already logged
};
