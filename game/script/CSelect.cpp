/*
 * Turns the choice entries stored in the script context into on-screen rows and key colours, and
 * answers pointer and keyboard queries against them. LayoutChoices or PlaceRows fill rows_ from
 * each text entry's caption, kind and label bytes. RegisterMaskChoices copies the key colours of
 * picture entries into keys_, and LoadMask supplies the picture those colours are matched against.
 * HitRow, StepRow, RowRect and RowLabel only read rows_, so they reflect the last PlaceRows.
 * HitMask needs both keys_ and mask_, and DrawRows draws at the same rectangles that the hit tests
 * use.
 */
#include "game/script/CSelect.h"

#include <cstring>
#include <string>

#include "game/graphics/CDirectDrawManager.h"
#include "game/script/CMessageWindow.h"
#include "game/script/ScriptContext.h"
#include "game/script/WindowSettings.h"
#include "game/text/CTextRenderer.h"
#include "platform/PixelFormats.h"

using namespace script_layout;

namespace {
std::string_view Caption(const ScriptContext& context, int index)
{
    return context.Text(ScriptContext::ChoiceOffset(index) + choice::caption, choice::captionSize);
}
}  // namespace

void CSelect::Clear()
{
    // Rows go back to kNone and keys to entry -1, so every hit test returns -1 until the next
    // layout or registration.
    rows_ = {};
    for (Key& key : keys_) key = Key{};
}

void CSelect::LayoutChoices(ScriptContext& context, CMessageWindow& window)
{
    const int current = context.CurrentWindowIndex();
    for (int i = 0; i < kRows; ++i) {
        const std::string_view caption = Caption(context, i);
        // Each non-empty caption becomes its own line of the current window's page, and empty
        // entries add nothing.
        if (!caption.empty()) window.AppendText(context, current, std::string(caption) + "\n");
    }
    // The rows are placed only after the captions are appended; the backlog is then handed the
    // finished page.
    PlaceRows(context);
    window.KeepInBacklog(context);
}

void CSelect::PlaceRows(ScriptContext& context)
{
    int count = 0;
    // The count includes every captioned entry, even one whose kind byte later keeps it from
    // getting a row, and RowTop centres the rows on this count.
    for (int i = 0; i < kRows; ++i) count += Caption(context, i).empty() ? 0 : 1;
    context.SetInt(choiceCount.offset, count);
    rows_ = {};
    for (int i = 0; i < kRows; ++i) {
        if (Caption(context, i).empty()) continue;
        const size_t entry = ScriptContext::ChoiceOffset(i);
        // Only entries whose kind byte is 0 get a row here.
        if (context.Byte(entry + choice::kind) != 0) continue;
        // The slot follows the entry number, not the entry's position among captioned entries.
        // With count 2, entry 0 sits at 32 + 185 - 74 = 143 and entry 1 at 218, so a missing entry
        // in between leaves a gap on screen.
        const int top = RowTop(i, count);
        rows_[size_t(i)].rect = ChoiceRect{kRowLeft, top, kRowRight, top + kRowHeight};
        // A row without a label is drawn but cannot be chosen.
        rows_[size_t(i)].state = context.Text(entry + choice::label, kNameSize).empty() ? kShown : kSelectable;
    }
}

void CSelect::RegisterMaskChoices(ScriptContext& context)
{
    for (Key& key : keys_) key = Key{};
    int registered = 0;
    for (int i = 0; i < kKeys; ++i) {
        const size_t entry = ScriptContext::MaskChoiceOffset(i);
        // Only kind-1 entries register, and keys_ is indexed by entry number, so unused slots keep
        // entry -1.
        if (context.Byte(entry + choice::kind) != 1) continue;
        for (int c = 0; c < 3; ++c) keys_[size_t(i)].rgb[c] = context.Byte(entry + choice::keyRgb + size_t(c));
        keys_[size_t(i)].entry = i;
        ++registered;
    }
    context.SetInt(maskChoiceCount.offset, registered);
}

int CSelect::LoadMask(std::string_view image)
{
    mask_.Release();
    // The copy gives Load a null-terminated name, which a string_view does not guarantee.
    const std::string name(image);
    // The previous mask is released first, so a failed load does not leave the old picture behind.
    return mask_.Load(name.c_str(), display_.GetArchive(), display_.GetFormat(), CDirectDrawSurface::kSystemMemory);
}

int CSelect::HitRow(int x, int y) const
{
    for (int i = 0; i < kRows; ++i)
        if (rows_[size_t(i)].state == kSelectable && rows_[size_t(i)].rect.Contains(x, y)) return i;
    return -1;
}

std::optional<ChoiceRect> CSelect::RowRect(int index) const
{
    if (index < 0 || index >= kRows || rows_[size_t(index)].state != kSelectable) return std::nullopt;
    return rows_[size_t(index)].rect;
}

int CSelect::RowStateOf(int index) const
{
    return index >= 0 && index < kRows ? rows_[size_t(index)].state : kNone;
}

int CSelect::HitMask(int x, int y) const
{
    if (!mask_.HasPixels() || x < 0 || y < 0 || x >= mask_.GetWidth() || y >= mask_.GetHeight()) return -1;
    const uint32_t rgb = platform::PixelToRgb(mask_.View(), x, y);
    // A 16-bit mask holds only the top bits of each channel; keys compare at that depth.
    const int format = mask_.GetFormat();
    // Red and blue are compared at 5 bits for either 16-bit format; green is 5 bits in 555, 6 bits
    // in 565, and 8 bits otherwise.
    const int bits[3] = {format == pixel::kFormat555 || format == pixel::kFormat565 ? 5 : 8,
                         format == pixel::kFormat555 ? 5 : format == pixel::kFormat565 ? 6 : 8,
                         format == pixel::kFormat555 || format == pixel::kFormat565 ? 5 : 8};
    const uint8_t seen[3] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
    for (const Key& key : keys_) {
        if (key.entry < 0) continue;
        bool same = true;
        // Both sides drop the same low bits. In 555, a read red of 248 and a key red of 255 both
        // give 31 and match.
        for (int c = 0; c < 3; ++c) same = same && (seen[c] >> (8 - bits[c])) == (key.rgb[c] >> (8 - bits[c]));
        // The first matching key in entry order wins.
        if (same) return key.entry;
    }
    return -1;
}

int CSelect::FirstSelectableRow() const
{
    for (int i = 0; i < kRows; ++i)
        if (rows_[size_t(i)].state == kSelectable) return i;
    return -1;
}

int CSelect::StepRow(int current, int step) const
{
    if (current < 0 || current >= kRows) return FirstSelectableRow();
    for (int n = 1; n <= kRows; ++n) {
        // The double modulo keeps the index non-negative when stepping backwards. From row 0 with
        // step -1, (-1 % kRows + kRows) % kRows is kRows - 1. Because n runs up to kRows,
        // `current` itself is checked last, so it is returned when it is the only selectable row.
        const int i = ((current + step * n) % kRows + kRows) % kRows;
        if (rows_[size_t(i)].state == kSelectable) return i;
    }
    return -1;
}

std::string_view CSelect::RowLabel(const ScriptContext& context, int index) const
{
    // Shown-only rows and empty rows yield an empty label.
    if (RowStateOf(index) != kSelectable) return {};
    return context.Text(ScriptContext::ChoiceOffset(index) + choice::label, kNameSize);
}

std::string_view CSelect::MaskLabel(const ScriptContext& context, int entry) const
{
    // Only the range is checked here; the label is read whether or not the entry was registered.
    if (entry < 0 || entry >= kKeys) return {};
    return context.Text(ScriptContext::MaskChoiceOffset(entry) + choice::label, kNameSize);
}

void CSelect::DrawRows(const ScriptContext& context, CDirectDrawSurface& target, const CDirectDrawSurface& systemWindow,
                       int highlighted, CTextRenderer& renderer, const WindowSettings& settings) const
{
    renderer.SetCellSize(kCaptionCell, kCaptionCell);
    renderer.SetFace(settings.face);
    // The bold setting is scaled by 10 to form the renderer's weight.
    renderer.SetWeight(settings.bold * 10);
    renderer.SetMode(settings.DrawingMode());
    for (int i = 0; i < kRows; ++i) {
        const Row& row = rows_[size_t(i)];
        // Shown rows are drawn as well as selectable ones; only unused rows are skipped.
        if (row.state == kNone) continue;
        if (systemWindow.HasPixels())
            target.Blt(row.rect.left, row.rect.top, kRowWidth, kRowHeight, &systemWindow, 0,
                       i == highlighted ? kRowHighlightY : kRowNormalY, 1);
        const std::string_view caption = Caption(context, i);
        auto drawCaption = [&](int x, int y) { renderer.DrawCharsAtPitch(&target, caption, x, y, kCaptionCell); };
        if (settings.shadow) {
            renderer.SetColour(0, 0, 0);
            // The shadow is the caption drawn in black 2 pixels right of and below the coloured
            // caption, and drawn first so the caption lies on top.
            drawCaption(208, row.rect.top + 30);
        }
        renderer.SetColour(settings.choiceTextRgb[0], settings.choiceTextRgb[1], settings.choiceTextRgb[2]);
        drawCaption(206, row.rect.top + 28);
    }
}
