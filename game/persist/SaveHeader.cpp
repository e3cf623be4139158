/*
 * Converts between SaveHeader and its 348-byte little-endian form, and makes fresh headers from
 * the running story. The five date numbers open the block, followed by the fixed-size text fields,
 * then the colour and protect words. Every text has its last byte forced to zero both when written
 * and when read. MakeSaveHeader fills in the given time, its date text, the scene name and a page
 * comment. PutListedFields patches only the list-edited fields into existing file bytes.
 */
#include "game/persist/SaveHeader.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "game/base/LittleEndian.h"
#include "game/script/ScriptContext.h"

namespace {
namespace layout = script_layout;

// Layout: the numbers fill bytes 0 to 19, then date text 20 to 37, scene name 38 to 77, comment 78
// to 337, colour 340 and protect 344. Bytes 338 and 339 are written as zero.
constexpr size_t kDateTextOffset = 20;
constexpr size_t kScenarioNameOffset = 38;
constexpr size_t kCommentOffset = 78;
constexpr size_t kColourOffset = 340;
constexpr size_t kProtectOffset = 344;
// One glyph record of a page is 32 bytes long, with 3 bytes of text at byte 4.
constexpr size_t kGlyphSize = 32;
constexpr size_t kGlyphTextOffset = 4;
constexpr size_t kGlyphTextSize = 3;
constexpr int kMaxGlyphs = 200;

template <size_t N>
void PutText(uint8_t* out, const std::array<char, N>& field)
{
    std::copy(field.begin(), field.end(), out);
    // Forcing the last byte to zero keeps an unterminated field from running into the next one.
    out[N - 1] = 0;
}

template <size_t N>
void GetText(const uint8_t* bytes, std::array<char, N>& field)
{
    std::copy_n(bytes, N, field.begin());
    // The same on reading, so FieldText stops inside the field even for damaged bytes.
    field[N - 1] = 0;
}
}  // namespace

void EncodeSaveHeader(const SaveHeader& header, uint8_t* out)
{
    // Zeroing first leaves the gap bytes and every text's tail zero.
    std::fill_n(out, SaveHeader::kSize, uint8_t{0});
    const int32_t numbers[] = {header.year, header.month, header.day, header.hour, header.minute};
    for (size_t i = 0; i < 5; ++i) WriteLe32(out + 4 * i, static_cast<uint32_t>(numbers[i]));
    PutText(out + kDateTextOffset, header.dateText);
    PutText(out + kScenarioNameOffset, header.scenarioName);
    PutText(out + kCommentOffset, header.comment);
    WriteLe32(out + kColourOffset, header.colour);
    WriteLe32(out + kProtectOffset, static_cast<uint32_t>(header.protect));
}

SaveHeader DecodeSaveHeader(const uint8_t* bytes)
{
    SaveHeader header;
    int32_t* numbers[] = {&header.year, &header.month, &header.day, &header.hour, &header.minute};
    for (size_t i = 0; i < 5; ++i) *numbers[i] = static_cast<int32_t>(ReadLe32(bytes + 4 * i));
    GetText(bytes + kDateTextOffset, header.dateText);
    GetText(bytes + kScenarioNameOffset, header.scenarioName);
    GetText(bytes + kCommentOffset, header.comment);
    header.colour = ReadLe32(bytes + kColourOffset);
    header.protect = static_cast<int32_t>(ReadLe32(bytes + kProtectOffset));
    return header;
}

void PutListedFields(const SaveHeader& listed, uint8_t* header)
{
    // The file's comment is decoded only to compare texts up to their terminators. When just the
    // bytes after a terminator differ, nothing is written.
    if (FieldText(listed.comment) != FieldText(DecodeSaveHeader(header).comment))
        PutText(header + kCommentOffset, listed.comment);
    WriteLe32(header + kColourOffset, listed.colour);
    WriteLe32(header + kProtectOffset, static_cast<uint32_t>(listed.protect));
}

LocalTime CurrentLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // localtime may give null; the zeroed parts then yield year 1900, month 1, day 0.
    if (const std::tm* local = std::localtime(&now)) parts = *local;
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min};
}

std::string SaveComment(const ScriptContext& context, size_t limit)
{
    const size_t page = ScriptContext::PageOffset(context.CurrentWindowIndex());
    // The clamp to 0 to 200 keeps a damaged count from walking past the page's glyph records.
    const int count = std::clamp(context.Int(page + layout::page::glyphCount), 0, kMaxGlyphs);
    std::string comment;
    for (int k = 0; k < count; ++k) {
        const std::string_view text = context.Text(page + size_t(k) * kGlyphSize + kGlyphTextOffset, kGlyphTextSize);
        const std::string_view piece = text == "\n" ? std::string_view("\r\n") : text;
        // Pieces are whole characters (or a whole CR LF): one that does not fit ends the
        // comment rather than being split.
        if (comment.size() + piece.size() > limit) break;
        comment += piece;
    }
    return comment;
}

SaveHeader MakeSaveHeader(const ScriptContext& context, const LocalTime& time)
{
    SaveHeader header;
    header.year = time.year;
    header.month = time.month;
    header.day = time.day;
    header.hour = time.hour;
    header.minute = time.minute;
    char date[64] = {};
    // A four-digit year gives 16 characters, within the 17 the field keeps; SetFieldText cuts any
    // longer output.
    std::snprintf(date, sizeof date, "%d/%02d/%02d/%02d:%02d", time.year, time.month, time.day, time.hour, time.minute);
    SetFieldText(header.dateText, date);
    SetFieldText(header.scenarioName, context.Text(layout::sceneName.offset, layout::sceneName.size));
    // The default limit of 259 equals the comment field less its terminator, so the field never
    // cuts the comment.
    SetFieldText(header.comment, SaveComment(context));
    return header;
}
