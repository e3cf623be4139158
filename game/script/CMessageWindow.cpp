/*
 * Drives the message windows. It sets up frame, text, highlight and name-plate layers in the
 * script context, appends text to each window's page, and hands pages to the backlog. Pages are
 * revealed from revealSource_, a copy of the whole page drawn off-screen first. Layer positions,
 * visibility, depth and pool slots live in the context, while the pictures live in the pool, so
 * Rebuild can redraw everything from the context. pendingRevealFrom_ links KeywordReached to
 * StartPageReveal by recording where the next reveal starts.
 */
#include "game/script/CMessageWindow.h"

#include <algorithm>
#include <cstring>

#include "game/base/CLog.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/script/CGameState.h"
#include "game/script/CPicturePool.h"
#include "game/script/SceneLayers.h"
#include "game/script/ScriptContext.h"
#include "game/script/WindowLayers.h"
#include "game/text/CTextRenderer.h"
#include "platform/AsciiCase.h"

using namespace script_layout;
using namespace window_layers;

namespace {
// The height of the panel strip copied from the system-window picture, starting at row kPanelTop.
constexpr int kPanelHeight = 145;

void SetLayerPlace(ScriptContext& context, int index, int x, int y)
{
    context.SetInt(UiLayerOffset(index) + layer::x, x);
    context.SetInt(UiLayerOffset(index) + layer::y, y);
}

void SetLayerShown(ScriptContext& context, int index, bool shown)
{
    context.SetInt(UiLayerOffset(index) + layer::visible, shown ? 1 : 0);
}
}  // namespace

CMessageWindow::CMessageWindow(CGameState& state, CDirectDrawManager& display, CPicturePool& pool, CTextRenderer& renderer)
    : state_(state), display_(display), pool_(pool), renderer_(renderer)
{
}

int CMessageWindow::Init()
{
    revealSource_.Release();
    // A nonzero result from either step returns 1 right away; 0 comes back only when both succeed.
    if (revealSource_.Allocate(kWidth, kHeight, display_.GetFormat(), CDirectDrawSurface::kSystemMemory) != 0) return 1;
    systemWindow_.Release();
    if (systemWindow_.Load(kSystemWindowPicture, display_.GetArchive(), display_.GetFormat(),
                           CDirectDrawSurface::kSystemMemory) != 0) {
        g_errorLog.Format("%s could not be read; the windows show without their pictures", kSystemWindowPicture);
        return 1;
    }
    return 0;
}

TextStyle CMessageWindow::StyleOf(const ScriptContext& context, int window) const
{
    const size_t at = ScriptContext::StyleOffset(window);
    TextStyle style;
    for (int i = 0; i < 3; ++i) style.rgb[i] = context.Byte(at + style::colour + size_t(i));
    style.left = context.Int(at + style::left);
    style.glyphWidth = context.Int(at + style::glyphWidth);
    style.glyphHeight = context.Int(at + style::glyphHeight);
    return style;
}

const uint8_t* CMessageWindow::SpeakerRgb(const ScriptContext& context, int window, uint8_t out[3]) const
{
    const int32_t speaker = context.Page(window).SpeakerIndex();
    const auto& colours = Settings().speakerColours;
    // Returns null for any index outside the colour list, including the -1 that SetSpeaker stores
    // for an unknown name.
    if (speaker < 0 || speaker >= int32_t(colours.size())) return nullptr;
    const uint32_t c = colours[size_t(speaker)];
    // The low byte comes first. For example, c = 0x00336699 gives out = {0x99, 0x66, 0x33}.
    out[0] = uint8_t(c);
    out[1] = uint8_t(c >> 8);
    out[2] = uint8_t(c >> 16);
    return out;
}

void CMessageWindow::NoteOverflow(const ScriptContext& context, int window, const PageOverflow& overflow)
{
    // Logs at most once per window until ClearPage, ClearAfterChoice or StartStory resets the
    // flag, so a long page reports only once.
    if (!overflow.Any() || overflowLogged_[size_t(window)]) return;
    overflowLogged_[size_t(window)] = true;
    g_errorLog.Format("page of window %d in %.*s (line %d) is full; the rest of its text is left out", window,
                      int(context.ScriptName().size()), context.ScriptName().data(), context.LineIndex());
}

void CMessageWindow::AppendText(ScriptContext& context, int window, std::string_view text)
{
    uint8_t rgb[3];
    // SpeakerRgb returns a pointer into the local `rgb` or null, and that pointer is used only
    // within this call.
    const PageOverflow overflow =
        ::AppendText(context.Page(window), StyleOf(context, window), text,
                     [this](std::string_view key) { return state_.FindIcon(key); }, SpeakerRgb(context, window, rgb));
    NoteOverflow(context, window, overflow);
}

void CMessageWindow::AppendRuby(ScriptContext& context, int window, std::string_view text, std::string_view ruby)
{
    uint8_t rgb[3];
    const PageOverflow overflow =
        ::AppendRuby(context.Page(window), StyleOf(context, window), text, ruby,
                     [this](std::string_view key) { return state_.FindIcon(key); }, SpeakerRgb(context, window, rgb));
    NoteOverflow(context, window, overflow);
}

void CMessageWindow::SetSpeaker(ScriptContext& context, int window, std::string_view name)
{
    // With no speaker lookup set, a name it does not find, or an index of 40 or more, the page
    // gets -1.
    const int index = speakers_ ? speakers_(name) : -1;
    context.Page(window).SetSpeaker(name, index >= 0 && index < 40 ? index : -1);
}

void CMessageWindow::KeywordReached(ScriptContext& context, int window)
{
    // The backlog gets the page before the revealed count moves, since KeepPage stores only the
    // glyphs after RevealedCount.
    backlog_->KeepPage(context, window);
    TextPage page = context.Page(window);
    // Only the first keyword since the last reveal records a start, so one reveal covers the text
    // of every keyword in between. For example, a keyword at 10 glyphs with 0 revealed sets
    // pending to 0 and revealed to 10; a later keyword at 25 leaves pending at 0.
    if (pendingRevealFrom_[size_t(window)] < 0) pendingRevealFrom_[size_t(window)] = page.RevealedCount();
    page.SetRevealedCount(page.GlyphCount());
}

void CMessageWindow::ClearPage(ScriptContext& context, int window)
{
    // The backlog sees the page before it is cleared.
    backlog_->PageCleared(context, window);
    ::ClearPage(context.Page(window));
    overflowLogged_[size_t(window)] = false;
    pendingRevealFrom_[size_t(window)] = -1;
}

void CMessageWindow::StartStory(ScriptContext& context)
{
    backlog_->Clear();
    for (int w = 0; w < kWindowCount; ++w) {
        ::ClearPage(context.Page(w));
        overflowLogged_[size_t(w)] = false;
        pendingRevealFrom_[size_t(w)] = -1;
    }
    // Stops any reveal that is in progress.
    reveal_.Clear();
}

const CDirectDrawSurface* CMessageWindow::IconPicture(int index)
{
    auto found = icons_.find(index);
    // The picture is loaded on first use and cached under its index even when the load fails. It
    // is then not loaded again, and the call returns null because the cached surface has no
    // pixels. Indexes with no file are not cached.
    if (found == icons_.end()) {
        const auto file = state_.GetIconFile(index);
        if (!file) return nullptr;
        CDirectDrawSurface& picture = icons_[index];
        const std::string name(*file);
        picture.Load(name.c_str(), display_.GetArchive(), display_.GetFormat(), CDirectDrawSurface::kSystemMemory);
        // Looked up again because `found` still holds end() from the first search.
        found = icons_.find(index);
    }
    return found->second.HasPixels() ? &found->second : nullptr;
}

CDirectDrawSurface* CMessageWindow::LayerSurface(const ScriptContext& context, int index)
{
    // The layer's pool slot is read from the context; the result is null when that surface is
    // absent or has no pixels.
    CDirectDrawSurface* surface = pool_.Surface(context.Int(UiLayerOffset(index) + layer::slot));
    return surface && surface->HasPixels() ? surface : nullptr;
}

void CMessageWindow::DrawPanel(ScriptContext& context, int window)
{
    CDirectDrawSurface* frame = LayerSurface(context, FrameLayer(window));
    if (!frame) return;
    const auto& rgb = Settings().windowRgb;
    frame->FillRect(0, 0, frame->GetWidth(), frame->GetHeight(), rgb[0], rgb[1], rgb[2]);
    CAlphaPlane* plane = frame->GetAlphaPlane();
    // The window alpha is clamped to 0..255 before the fill, so 300 becomes 255.
    if (plane->HasData()) plane->Fill(uint8_t(std::clamp(Settings().windowAlpha, 0, 255)));
    if (!systemWindow_.HasPixels()) return;
    frame->Blt(0, 0, kWidth, kPanelHeight, &systemWindow_, 0, kPanelTop, systemWindow_.HasAlpha() ? 2 : 1);
    // The panel's own opaque parts stay opaque however clear the window colour is.
    const CAlphaPlane* panel = systemWindow_.GetAlphaPlane();
    if (!plane->HasData() || !systemWindow_.HasAlpha() || !panel->HasData()) return;
    // Rows and columns are limited to both planes, with the panel's rows offset by kPanelTop.
    // Taking the per-pixel maximum keeps whichever coverage is higher.
    const int rows = std::min({kPanelHeight, plane->GetHeight(), panel->GetHeight() - kPanelTop});
    const int columns = std::min(plane->GetWidth(), panel->GetWidth());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            plane->Row(y)[x] = std::max(plane->Row(y)[x], panel->Row(y + kPanelTop)[x]);
}

void CMessageWindow::ClearTextLayer(ScriptContext& context, int window)
{
    if (CDirectDrawSurface* text = LayerSurface(context, TextLayer(window))) ClearSurface(*text);
}

void CMessageWindow::SetUpWindows(ScriptContext& context)
{
    const auto& rgb = Settings().windowRgb;
    for (int w = 0; w < kWindowCount; ++w) {
        // For each window, the frame layer becomes a plain surface in the window colour with the
        // panel drawn on it. The text layer becomes a transparent plain surface offset by kTextDx
        // and kTextDy. Only window 0's text layer is shown.
        SetLayerPlain(context, pool_, UiLayerOffset(FrameLayer(w)), kWidth, kHeight, rgb[0], rgb[1], rgb[2], 255);
        SetLayerPlace(context, FrameLayer(w), kFrameX, kFrameY);
        DrawPanel(context, w);
        SetLayerPlain(context, pool_, UiLayerOffset(TextLayer(w)), kWidth, kHeight, 0, 0, 0, 0);
        SetLayerPlace(context, TextLayer(w), kFrameX + kTextDx, kFrameY + kTextDy);
        SetLayerShown(context, TextLayer(w), w == 0);
    }
    SetLayerPlain(context, pool_, UiLayerOffset(kHighlight), kHighlightWidth, kHighlightHeight, 255, 255, 255, 128);
    SetLayerPlain(context, pool_, UiLayerOffset(kNamePlate), kPlateWidth, kPlateHeight, 0, 0, 0, 0);
    SetLayerPlace(context, kNamePlate, kPlateX, kPlateY);
    SetLayerShown(context, kNamePlate, true);
    // The UI order is sorted once, after every layer has been set.
    SortUiOrder(context);
}

bool CMessageWindow::IsWindowCommand(CommandId id)
{
    switch (id) {
    case CommandId::WinFrame: case CommandId::WinClear: case CommandId::WinPos: case CommandId::WinSetPry:
    case CommandId::WinImage:
        return true;
    default: return false;
    }
}

void CMessageWindow::Present(ScriptContext& context, const ScriptCommand& command)
{
    const int window = context.CurrentWindowIndex();
    switch (command.id) {
    case CommandId::WinFrame: SetFrame(context, window); break;
    case CommandId::WinClear:
        // Only the drawn text and any reveal are cleared; the page data is left to ClearPage.
        ClearTextLayer(context, window);
        reveal_.Clear();
        break;
    case CommandId::WinPos: PlaceWindow(context, command); break;
    case CommandId::WinSetPry: SetPriorities(context); break;
    case CommandId::WinImage: SetImage(context, window); break;
    default: break;
    }
}

void CMessageWindow::SetFrame(ScriptContext& context, int window)
{
    // The frame shows only when the record's flag is exactly 1. Showing the frame also shows the
    // text, but hiding it leaves the text layer as it was.
    const bool on = context.Int(ScriptContext::WindowRecordOffset(window) + window_record::frameOn) == 1;
    SetLayerShown(context, FrameLayer(window), on);
    if (on) SetLayerShown(context, TextLayer(window), true);
}

void CMessageWindow::PlaceWindow(ScriptContext& context, const ScriptCommand& command)
{
    const int window = context.CurrentWindowIndex();
    // Each coordinate falls back to the default on its own, and windowPosCustom is 1 only when
    // both are custom. For example, "Def" and 300 give x = kFrameX, y = 300 and a flag of 0.
    const bool customX = !platform::EqualsIgnoreAsciiCase(command.Arg(0), "Def");
    const bool customY = !platform::EqualsIgnoreAsciiCase(command.Arg(1), "Def");
    const int x = customX ? state_.ResolveValue(command.Arg(0)) : kFrameX;
    const int y = customY ? state_.ResolveValue(command.Arg(1)) : kFrameY;
    SetLayerPlace(context, FrameLayer(window), x, y);
    SetLayerPlace(context, TextLayer(window), x + kTextDx, y + kTextDy);
    context.SetInt(windowPosCustom.offset, customX && customY ? 1 : 0);
}

void CMessageWindow::SetPriorities(ScriptContext& context)
{
    for (int w = 0; w < kWindowCount; ++w) {
        const int32_t priority = context.Byte(ScriptContext::WindowRecordOffset(w) + window_record::priority);
        // For example, priority 2 gives the frame depth 21 and the text depth 20, so each window's
        // two layers sit next to each other in a fixed order.
        context.SetInt(UiLayerOffset(FrameLayer(w)) + layer::depth, priority * 10 + 1);
        context.SetInt(UiLayerOffset(TextLayer(w)) + layer::depth, priority * 10);
    }
    SortUiOrder(context);
}

void CMessageWindow::SetImage(ScriptContext& context, int window)
{
    const std::string_view image = context.Text(ScriptContext::WindowRecordOffset(window) + window_record::imageName, kNameSize);
    const size_t frame = UiLayerOffset(FrameLayer(window));
    const size_t text = UiLayerOffset(TextLayer(window));
    // Both visibility flags are saved before the layers are remade and written back afterwards, so
    // a new picture does not change whether the window shows.
    const int32_t frameShown = context.Int(frame + layer::visible);
    const int32_t textShown = context.Int(text + layer::visible);
    SetLayerPicture(context, pool_, frame, image);
    context.SetInt(frame + layer::visible, frameShown);
    const CDirectDrawSurface* picture = LayerSurface(context, FrameLayer(window));
    // The text layer takes the new picture's size, or kWidth by kHeight when no picture loaded.
    const int width = picture ? picture->GetWidth() : kWidth;
    const int height = picture ? picture->GetHeight() : kHeight;
    SetLayerPlain(context, pool_, text, width, height, 128, 128, 128, 128);
    context.SetInt(text + layer::visible, textShown);
}

void CMessageWindow::Rebuild(ScriptContext& context)
{
    reveal_.Clear();
    pendingRevealFrom_.fill(-1);
    for (int w = 0; w < kWindowCount; ++w) {
        // Panels are redrawn only for windows without an image name; the others keep their picture
        // from the pool slot.
        if (context.Text(ScriptContext::WindowRecordOffset(w) + window_record::imageName, kNameSize).empty())
            DrawPanel(context, w);
        if (CDirectDrawSurface* text = LayerSurface(context, TextLayer(w))) {
            ClearSurface(*text);
            // Redrawn without read colour and with lineIsRead false.
            DrawPage(context.Page(w), *text, 0, 0, false, Look(false), renderer_, this);
        }
    }
    // Plain pool pictures come back without their coverage.
    if (CDirectDrawSurface* bar = LayerSurface(context, kHighlight); bar && bar->GetAlphaPlane()->HasData())
        bar->GetAlphaPlane()->Fill(128);
    // The name plate follows the speaker of the current window.
    ShowNamePlate(context, context.Page(context.CurrentWindowIndex()).Speaker());
}

void CMessageWindow::KeepInBacklog(const ScriptContext& context)
{
    backlog_->KeepPage(context, context.CurrentWindowIndex());
}

PageLook CMessageWindow::Look(bool lineIsRead) const
{
    const WindowSettings& settings = Settings();
    PageLook look;
    look.face = settings.face;
    look.weight = settings.bold * 10;
    look.mode = settings.DrawingMode();
    look.shadow = settings.shadow;
    look.speakerColoursOn = settings.speakerColoursOn;
    look.speakerColours = &settings.speakerColours;
    look.readColourOn = settings.readColourOn;
    look.readRgb = settings.readRgb;
    look.lineIsRead = lineIsRead;
    return look;
}

bool CMessageWindow::StartPageReveal(ScriptContext& context, bool useReadColour, bool lineIsRead, uint32_t now)
{
    // revealWindow_ fixes the window, so RevealStep keeps working on it even if the current window
    // changes.
    revealWindow_ = context.CurrentWindowIndex();
    TextPage page = context.Page(revealWindow_);
    int& pending = pendingRevealFrom_[size_t(revealWindow_)];
    // The reveal starts from the recorded pending start, or else from the revealed count. The page
    // is then marked fully revealed and drawn whole into revealSource_, which RevealStep copies
    // from. Returns false when nothing is left to reveal.
    const int from = pending >= 0 ? pending : page.RevealedCount();
    pending = -1;
    page.SetRevealedCount(page.GlyphCount());
    ClearSurface(revealSource_);
    DrawPage(page, revealSource_, 0, 0, useReadColour, Look(lineIsRead), renderer_, this);
    reveal_.StartReveal(page, from, Settings().RevealInterval(), now);
    return !reveal_.IsDone();
}

bool CMessageWindow::RevealStep(const ScriptContext& context, uint32_t now)
{
    CDirectDrawSurface* text = LayerSurface(context, TextLayer(revealWindow_));
    // Without a text surface the reveal is dropped and reported as finished.
    if (!text) {
        reveal_.Clear();
        return true;
    }
    return reveal_.RevealStep(context.Page(revealWindow_), now, revealSource_, *text);
}

void CMessageWindow::ShowWholePage(const ScriptContext& context, bool useReadColour, bool lineIsRead)
{
    // The reveal is stopped first so a later RevealStep cannot draw over the whole page.
    reveal_.Clear();
    if (CDirectDrawSurface* text = LayerSurface(context, TextLayer(context.CurrentWindowIndex())))
        DrawCurrentPage(context, *text, useReadColour, lineIsRead);
}

void CMessageWindow::DrawCurrentPage(const ScriptContext& context, CDirectDrawSurface& target, bool useReadColour,
                                     bool lineIsRead)
{
    ClearSurface(target);
    DrawPage(context.Page(context.CurrentWindowIndex()), target, 0, 0, useReadColour, Look(lineIsRead), renderer_, this);
}

void CMessageWindow::SetTextLayerShown(ScriptContext& context, bool shown)
{
    SetLayerShown(context, TextLayer(context.CurrentWindowIndex()), shown);
}

bool CMessageWindow::IsTextLayerShown(const ScriptContext& context) const
{
    return context.Int(UiLayerOffset(TextLayer(context.CurrentWindowIndex())) + layer::visible) != 0;
}

const CDirectDrawSurface* CMessageWindow::TextLayerPicture(const ScriptContext& context)
{
    return LayerSurface(context, TextLayer(context.CurrentWindowIndex()));
}

void CMessageWindow::ShowNamePlate(ScriptContext& context, std::string_view speaker)
{
    CDirectDrawSurface* plate = LayerSurface(context, kNamePlate);
    if (!plate) return;
    ClearSurface(*plate);
    // The plate was cleared above, so an empty speaker, a missing system picture or an unknown
    // name leaves it empty.
    if (speaker.empty() || !systemWindow_.HasPixels()) return;
    const auto place = state_.FindNamePlate(speaker);
    if (!place) return;
    CopyWithPlane(*plate, 0, 0, systemWindow_, place->x, place->y, kPlateWidth, kPlateHeight);
}

void CMessageWindow::ClearAfterChoice(ScriptContext& context)
{
    // Makes the same resets as ClearPage except the backlog, and also resets the text layer, name
    // plate and highlight.
    const int window = context.CurrentWindowIndex();
    ::ClearPage(context.Page(window));
    overflowLogged_[size_t(window)] = false;
    pendingRevealFrom_[size_t(window)] = -1;
    reveal_.Clear();
    ClearTextLayer(context, window);
    SetTextLayerShown(context, true);
    ShowNamePlate(context, {});
    ShowHighlight(context, false);
}

void CMessageWindow::ShowHighlight(ScriptContext& context, bool shown, int x, int y)
{
    SetLayerShown(context, kHighlight, shown);
    // When hiding, the position is left as it was.
    if (shown) SetLayerPlace(context, kHighlight, x, y);
}

void CMessageWindow::DrawLayers(const ScriptContext& context, CDirectDrawSurface& target, bool framesShown)
{
    DrawWindowLayers(context, pool_, target, framesShown);
}
