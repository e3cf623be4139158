/*
 * Renders single characters as one-bit glyph images through FreeType, finding faces with
 * FaceResolver. FaceFor caches one resolution per face name and weight and falls back to a fixed
 * face when the name is not known. OpenFile caches FreeType faces per file and collection index,
 * so weights that resolve to one file share a face. Render checks the request, sizes the face,
 * loads and renders the glyph in mono, and copies it into image_, returning a pointer that later
 * Render calls overwrite.
 */
#include "platform/fonts/FreeTypeFontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cstdint>

#include "platform/Encoding.h"

namespace platform {
namespace {

// Where names nobody knows end up.
constexpr const char* kFallbackFace = "ＭＳ ゴシック";

// The one code point `utf8` holds; 0 when it holds none, several, or a replacement mark.
char32_t SingleCodePoint(const std::string& utf8)
{
    // For "あ", E3 81 82 gives 3, then 0xC1, then 0x3042; ASCII "A" gives 0x41. A lone continuation
    // byte returns 0.
    if (utf8.empty()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t length = 1;
    char32_t code = p[0];
    if (p[0] >= 0xF0) length = 4, code = p[0] & 0x07;
    else if (p[0] >= 0xE0) length = 3, code = p[0] & 0x0F;
    else if (p[0] >= 0xC0) length = 2, code = p[0] & 0x1F;
    else if (p[0] >= 0x80) return 0;
    // The byte count must match the lead byte exactly, so two characters or trailing bytes give 0.
    if (utf8.size() != length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    return code == 0xFFFD ? 0 : code;
}

// Bitmaps of embedded strikes may come in grey; half coverage and more counts as marked.
bool CopyMarks(const FT_Bitmap& bitmap, GlyphImage& image)
{
    // The marks are stored one byte per pixel, 0 or 1, in rows with no padding. In mono mode bit 7
    // of each byte is the leftmost pixel. With 256 greys, values from 128 up count as marked. Any
    // other pixel mode makes Render fail.
    image.width = int(bitmap.width);
    image.height = int(bitmap.rows);
    image.marks.assign(size_t(image.width) * size_t(image.height), 0);
    for (int j = 0; j < image.height; ++j) {
        const unsigned char* row = bitmap.buffer + ptrdiff_t(j) * bitmap.pitch;
        uint8_t* out = image.marks.data() + size_t(j) * size_t(image.width);
        for (int i = 0; i < image.width; ++i) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[i] = (row[i >> 3] >> (7 - (i & 7))) & 1;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                out[i] = row[i] * 2 >= bitmap.num_grays ? 1 : 0;
            else
                return false;
        }
    }
    return true;
}

}  // namespace

FreeTypeFontEngine::FreeTypeFontEngine()
{
    FT_Library library = nullptr;
    // If initialisation fails, library_ stays null and OpenFile caches null faces.
    if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FreeTypeFontEngine::~FreeTypeFontEngine()
{
    for (auto& [key, face] : files_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

FT_FaceRec_* FreeTypeFontEngine::OpenFile(const std::string& file, int index)
{
    // The null entry is stored first, so a file that fails to open is cached as null and not
    // retried.
    auto [it, added] = files_.try_emplace({file, index}, nullptr);
    if (added && library_) {
        FT_Face face = nullptr;
        if (FT_New_Face(library_, file.c_str(), index, &face) == 0) it->second = face;
    }
    return it->second;
}

const FreeTypeFontEngine::OpenFace& FreeTypeFontEngine::FaceFor(std::string_view face, int weight)
{
    auto [it, added] = faces_.try_emplace({std::string(face), weight});
    if (!added) return it->second;
    OpenFace& open = it->second;
    std::optional<FaceResolver::Face> found = resolver_.Resolve(SjisToUtf8(face), weight);
    open.known = found && found->known;
    // known stays false even when the fallback resolves, so HasFace reports false while Render
    // still draws with the fallback face.
    if (!open.known) {
        if (std::optional<FaceResolver::Face> fallback = resolver_.Resolve(kFallbackFace, weight))
            found = fallback;
    }
    if (found) {
        open.face = OpenFile(found->file, found->index);
        open.embolden = found->embolden;
        open.file = found->file;
    }
    return open;
}

bool FreeTypeFontEngine::HasFace(std::string_view face)
{
    // HasFace and FaceFile both use the weight-0 entry.
    return FaceFor(face, 0).known;
}

std::string FreeTypeFontEngine::FaceFile(std::string_view face)
{
    return FaceFor(face, 0).file;
}

// The height spans ascent plus descent, as a character cell does; a width scales the face
// so that its average character is that wide.
bool FreeTypeFontEngine::SetSize(FT_FaceRec_* face, int height, int width)
{
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = FT_Long(height) * 64;
    if (FT_Request_Size(face, &request) != 0) return false;
    if (width == 0) return true;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (!os2 || os2->xAvgCharWidth <= 0) return true;
    request.type = FT_SIZE_REQUEST_TYPE_SCALES;
    request.height = face->size->metrics.y_scale;
    // x_scale is width in 26.6 divided by the average width in font units, as 16.16. For example,
    // width 8 and xAvgCharWidth 1000 give 512/1000. The height's y_scale is kept, and a missing
    // OS/2 table keeps the height-only size.
    request.width = FT_DivFix(FT_Long(width) * 64, os2->xAvgCharWidth);
    return FT_Request_Size(face, &request) == 0;
}

const GlyphImage* FreeTypeFontEngine::Render(const FontRequest& request, std::string_view character)
{
    // A width of 0 means the face's natural width.
    if (request.height < 1 || request.height > kMaxHeight || request.width < 0 || request.width > kMaxHeight)
        return nullptr;
    const char32_t code = SingleCodePoint(SjisToUtf8(character));
    if (code == 0) return nullptr;
    const OpenFace& open = FaceFor(request.face, request.weight);
    FT_Face face = open.face;
    if (!face) return nullptr;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Glyph index 0 means the face lacks the character, so nothing is drawn rather than the
    // missing-glyph box.
    if (index == 0 || !SetSize(face, request.height, request.width)) return nullptr;
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return nullptr;
    FT_GlyphSlot slot = face->glyph;
    // Emboldening happens on the loaded glyph before rendering, so the synthetic weight is
    // included in the bitmap.
    if (open.embolden) FT_GlyphSlot_Embolden(slot);
    // Glyphs from embedded strikes are already bitmaps; outlines are rendered in mono.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return nullptr;
    if (!CopyMarks(slot->bitmap, image_)) return nullptr;

    // For scalable faces the ascender in font units is scaled by y_scale; bitmap faces take it
    // from the size metrics. Both are in 26.6.
    const FT_Pos ascender = FT_IS_SCALABLE(face) ? FT_MulFix(face->ascender, face->size->metrics.y_scale)
                                                 : face->size->metrics.ascender;
    image_.left = slot->bitmap_left;
    // Adding 32 before the shift rounds to the nearest pixel, so an ascender of 864 (13.5 px)
    // becomes 14, and a bitmap_top of 12 places the bitmap 2 rows below the cell top.
    image_.top = int((ascender + 32) >> 6) - slot->bitmap_top;
    return &image_;
}

}  // namespace platform
