/*
 * Draws Shift JIS text, either through its own glyph pipeline or directly with the surface's
 * DrawGlyph. In the pipeline, Style maps the mode, DrawCharacter works out which cell blocks land
 * on the target, and Render asks the engine for the cell height times the scale. The work area
 * holds the marks and outline, and TransferWithPlane or BlendIntoColours writes them out.
 * DrawString and DrawChar need a successful Prepare; DrawToDevice does not. The setters clamp
 * their input.
 */
#include "game/text/CTextRenderer.h"

#include <algorithm>

#include "game/base/CLog.h"
#include "game/base/SjisText.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "platform/Encoding.h"

namespace {

// Where a cell starts in the work area: a margin wide enough for every neighbour a
// transfer reads.
constexpr int kPlainOrigin = 4;
// At scale 2 with i0 = 0, BuildOutline starts at sub-pixel 7 and reads back to 5, still inside the
// cleared margin.
constexpr int kSupersampledOrigin = 8;

std::string_view FirstCharacter(std::string_view text)
{
    // The length comes from the lead byte; substr shortens it if the text ends right after a lead
    // byte.
    return text.empty() ? text : text.substr(0, platform::SjisCharLengthByLead(text, 0));
}

// The target's plane when it matches the target; text on a surface without one counts
// every pixel as opaque.
CAlphaPlane* PlaneOf(CDirectDrawSurface& target)
{
    // A plane of a different size is ignored rather than indexed with the target's coordinates.
    CAlphaPlane* plane = target.GetAlphaPlane();
    return plane->HasData() && plane->GetWidth() == target.GetWidth() && plane->GetHeight() == target.GetHeight()
               ? plane
               : nullptr;
}

}  // namespace

CTextRenderer::CTextRenderer(platform::FontEngine& fonts) : fonts_(fonts), faceName_(kGothicFace) {}

int CTextRenderer::Prepare()
{
    return work_.Create();
}

void CTextRenderer::SetColour(int r, int g, int b)
{
    colour_ = {uint32_t(std::clamp(r, 0, 255)), uint32_t(std::clamp(g, 0, 255)), uint32_t(std::clamp(b, 0, 255))};
}

void CTextRenderer::SetCellSize(int width, int height)
{
    cellWidth_ = std::max(width, 0);
    cellHeight_ = std::max(height, 0);
}

void CTextRenderer::SetPosition(int x, int y)
{
    x_ = x;
    y_ = y;
}

void CTextRenderer::SetWeight(int n)
{
    // An input of 4 gives 400, and 15 is clamped to 1000.
    weight_ = 100 * std::clamp(n, 0, 10);
}

void CTextRenderer::SetMode(int mode)
{
    mode_ = std::clamp(mode, 0, kModeLast);
}

void CTextRenderer::SetFace(std::string_view name)
{
    name = name.substr(0, SjisPrefixLength(name, kFaceNameBytes));
    // Setting the same name again does neither a lookup nor a log.
    if (name == faceName_) return;
    faceName_ = name;
    // insert().second is true only the first time, so each missing name is logged once however
    // often it is set.
    if (!fonts_.HasFace(faceName_) && reportedFaces_.insert(faceName_).second)
        g_errorLog.Format("CTextRenderer: face \"%s\" is not installed; the Gothic face stands in", faceName_.c_str());
}

std::optional<GlyphStyle> CTextRenderer::Style() const
{
    switch (mode_) {
    case kModePlain: return GlyphStyle::kPlain;
    case kModeAntialiased: return GlyphStyle::kAntialiased;
    case kModeOutlined: return GlyphStyle::kOutlined;
    case kModeAntialiasedOutlined: return GlyphStyle::kAntialiasedOutlined;
    // Modes 1, 5 and 6 land here, and DrawCharacter then draws nothing.
    default: return std::nullopt;
    }
}

const platform::GlyphImage* CTextRenderer::Render(std::string_view character, int scale)
{
    // 64-bit math keeps cell height times scale from overflowing; a cell height of 0 gives null. A
    // cell of 18 at scale 2 asks for 36.
    const int64_t height = int64_t(cellHeight_) * scale;
    if (height < 1 || height > platform::FontEngine::kMaxHeight) return nullptr;
    // A width of 0 leaves the width to the font engine.
    return fonts_.Render({faceName_, int(height), 0, weight_}, character);
}

void CTextRenderer::DrawCharacter(CDirectDrawSurface& target, int64_t x, int64_t y, std::string_view character,
                                  bool intoPlane)
{
    const std::optional<GlyphStyle> style = Style();
    if (!style) return;
    GlyphCell cell;
    cell.x = x;
    cell.y = y;
    // Plain draws one sub-pixel per pixel; every other style supersamples two by two.
    cell.scale = *style == GlyphStyle::kPlain ? 1 : 2;
    cell.origin = *style == GlyphStyle::kPlain ? kPlainOrigin : kSupersampledOrigin;
    // Cells larger than the work area keep the part that fits.
    const int columns = std::min(cellWidth_, (CGlyphWorkArea::kWidth - 2 * cell.origin) / cell.scale);
    // When supersampled, at most (480 - 16) / 2 = 232 rows fit.
    const int rows = std::min(cellHeight_, (CGlyphWorkArea::kHeight - 2 * cell.origin) / cell.scale);
    // [i0, i1) are the cell columns that fall on the target: x = -5 with 18 columns on a 640-wide
    // target gives 5 to 18.
    cell.i0 = int(std::clamp<int64_t>(-x, 0, columns));
    cell.i1 = int(std::clamp<int64_t>(target.GetWidth() - x, 0, columns));
    cell.j0 = int(std::clamp<int64_t>(-y, 0, rows));
    cell.j1 = int(std::clamp<int64_t>(target.GetHeight() - y, 0, rows));
    // A cell that lies wholly off the target costs no engine call.
    if (cell.i0 >= cell.i1 || cell.j0 >= cell.j1) return;

    const platform::GlyphImage* glyph = Render(character, cell.scale);
    if (!glyph) return;
    // The region includes the margin on both sides: an 18 x 18 supersampled cell clears 36 + 16 =
    // 52 square.
    work_.Draw(glyph, cell.origin, cell.origin, cell.scale * columns + 2 * cell.origin,
               cell.scale * rows + 2 * cell.origin);
    if (*style == GlyphStyle::kOutlined || *style == GlyphStyle::kAntialiasedOutlined) {
        // Over the visible blocks and the sub-pixels around them that coverage reads.
        work_.BuildOutline(cell.origin + 2 * cell.i0 - 1, cell.origin + 2 * cell.j0 - 1, cell.origin + 2 * cell.i1 + 1,
                           cell.origin + 2 * cell.j1 + 1, *style == GlyphStyle::kAntialiasedOutlined);
    }
    // Only DrawString passes intoPlane.
    if (intoPlane)
        TransferWithPlane(*style, target, PlaneOf(target), work_, cell, colour_);
    else
        BlendIntoColours(*style, target, work_, cell, colour_);
}

int CTextRenderer::DrawString(CDirectDrawSurface* target, std::string_view text)
{
    // Returns 1 before drawing anything.
    if (!target || !target->HasPixels() || !work_.IsCreated()) return 1;
    int64_t pen = x_;
    // The pen may start negative; drawing stops once it reaches the right edge.
    for (size_t pos = 0; pos < text.size() && pen < target->GetWidth();) {
        const size_t length = platform::SjisCharLengthByLead(text, pos);
        DrawCharacter(*target, pen, y_, text.substr(pos, length), true);
        // With a cell width of 18, a two-byte character advances 18 and a one-byte character 9; an
        // odd width of 17 gives 8.
        pen += length == 2 ? cellWidth_ : cellWidth_ / 2;
        pos += length;
    }
    return 0;
}

int CTextRenderer::DrawChar(CDirectDrawSurface* target, std::string_view character)
{
    if (!target || !target->HasPixels() || !work_.IsCreated()) return 1;
    character = FirstCharacter(character);
    // Both of these modes take the DrawGlyph path, so mode 3 gets no outline here.
    if (mode_ == kModePlain || mode_ == kModeOutlined) return DrawToDevice(target, character);
    DrawCharacter(*target, x_, y_, character, false);
    return 0;
}

int CTextRenderer::DrawCharsAtPitch(CDirectDrawSurface* target, std::string_view text, int x, int y, int pitch)
{
    if (!target || !target->HasPixels()) return 1;
    // x moves by pitch for every character whatever its width. A failing DrawChar returns 1, and
    // characters already drawn stay. SetPosition leaves the renderer's position at the last pen.
    for (size_t pos = 0; pos < text.size(); x += pitch) {
        const size_t length = platform::SjisCharLengthByLead(text, pos);
        SetPosition(x, y);
        if (DrawChar(target, text.substr(pos, length)) != 0) return 1;
        pos += length;
    }
    return 0;
}

int CTextRenderer::DrawToDevice(CDirectDrawSurface* target, std::string_view text)
{
    if (!target || !target->HasPixels()) return 1;
    // Pairs are taken by byte offset, so a two-byte character that starts at an odd offset is
    // split across two pairs.
    for (size_t pair = 0; pair < text.size(); pair += 2) {
        const std::string_view bytes = text.substr(pair, 2);
        int64_t pen = x_ + int64_t(pair / 2) * cellWidth_;
        // Later pairs lie further right, so the first one past the edge ends the loop.
        if (pen >= target->GetWidth()) break;
        for (size_t pos = 0; pos < bytes.size(); pen += cellWidth_ / 2) {
            const size_t length = platform::SjisCharLengthByLead(bytes, pos);
            // Drawn at scale 1, the plain size; a null glyph is skipped, but the pen still
            // advances.
            const platform::GlyphImage* glyph = Render(bytes.substr(pos, length), 1);
            // A glyph reaches at most its height left of its pen.
            if (glyph && pen > -int64_t(platform::FontEngine::kMaxHeight) * 4)
                target->DrawGlyph(int(pen), y_, *glyph, uint8_t(colour_.r), uint8_t(colour_.g), uint8_t(colour_.b));
            pos += length;
        }
    }
    return 0;
}
