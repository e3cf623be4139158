/*
 * Checks, frame by frame, that a page waiting for the player has its text layer shown, and that a
 * settled window's text layer matches a freshly drawn copy of the current page. Check watches for
 * the frame a page starts waiting to count it. It redraws the expected picture through
 * DrawExpected only when the DrawnFor key changes, and compares pixels and alpha with SamePicture.
 * Report logs a waiting page's fault once through pageFaulty_; layerFaulty_ holds back repeats of
 * the layer mismatch until the layer matches again.
 */
#include "game/engine/WaitingPageCheck.h"

#include <cstdio>
#include <cstring>

#include "game/base/CLog.h"
#include "game/engine/CGameApp.h"
#include "game/script/ScriptContext.h"
#include "platform/PixelFormats.h"

namespace {
// Equal only when size, format and every pixel row match, with pitch bytes past the width ignored.
// The alpha rows are compared as well only when both surfaces hold alpha data; if just one does,
// alpha is not compared.
bool SamePicture(const CDirectDrawSurface& a, const CDirectDrawSurface& b)
{
    const platform::SurfaceView va = a.View(), vb = b.View();
    if (va.width != vb.width || va.height != vb.height || va.format != vb.format) return false;
    const size_t rowBytes = size_t(va.width) * size_t(pixel::BytesPerPixel(va.format));
    const CAlphaPlane* pa = a.GetAlphaPlane();
    const CAlphaPlane* pb = b.GetAlphaPlane();
    const bool planes = pa->HasData() && pb->HasData();
    for (int y = 0; y < va.height; ++y) {
        if (std::memcmp(va.pixels + size_t(y) * size_t(va.pitch), vb.pixels + size_t(y) * size_t(vb.pitch), rowBytes))
            return false;
        if (planes && std::memcmp(pa->Row(y), pb->Row(y), size_t(va.width))) return false;
    }
    return true;
}
}  // namespace

void WaitingPageCheck::Check(uint32_t frame)
{
    CGameMain* game = app_.GetGameMain();
    const bool waiting = game && game->IsRunning() && game->IsPageWaiting();
    // A page is counted on the frame it starts waiting. pagesShown_ counts it as good at once, and
    // Report takes that back on the page's first fault.
    if (waiting && !waiting_) {
        ++waitingPages_;
        ++pagesShown_;
        pageFaulty_ = false;
    }
    waiting_ = waiting;
    // Forgetting the drawn key makes the expected page be drawn afresh once the window settles,
    // and clearing layerFaulty_ lets a later mismatch be reported again.
    if (!game || !game->IsRunning() || !game->IsWindowSettled()) {
        drawnFor_.reset();
        layerFaulty_ = false;
        return;
    }
    const ScriptContext& context = game->GetContext();
    CMessageWindow& window = game->MessageWindow();
    const TextPageView page = context.Page(context.CurrentWindowIndex());
    const bool shown = window.IsTextLayerShown(context);
    if (waiting && page.GlyphCount() > 0 && !shown) {
        Report(frame, *game, "waits for the player with its text layer hidden");
        return;
    }
    // Text the script has added since the last reveal is not the layer's yet.
    if (!shown || page.RevealedCount() != page.GlyphCount()) {
        drawnFor_.reset();
        layerFaulty_ = false;
        return;
    }
    const DrawnFor now{context.CurrentWindowIndex(), page.GlyphCount(), window.TextLayerPicture(context),
                       game->IsLineRead(), waiting};
    // The expected page is redrawn only when the window, glyph count, layer surface, read state or
    // waiting flag changes, so most frames only compare.
    if (drawnFor_ != now) {
        drawnFor_ = now;
        DrawExpected(*game);
    }
    const CDirectDrawSurface* layer = window.TextLayerPicture(context);
    // With no layer surface the page passes only when it has no glyphs. An expected picture
    // without pixels lets any layer pass.
    const bool holdsPage = layer ? !expected_.HasPixels() || SamePicture(*layer, expected_) : page.GlyphCount() == 0;
    if (!holdsPage && !layerFaulty_) Report(frame, *game, "is not what its shown text layer holds");
    layerFaulty_ = !holdsPage;
}

void WaitingPageCheck::DrawExpected(CGameMain& game)
{
    const ScriptContext& context = game.GetContext();
    CMessageWindow& window = game.MessageWindow();
    const CDirectDrawSurface* layer = window.TextLayerPicture(context);
    if (!layer) return;
    if (expected_.GetWidth() != layer->GetWidth() || expected_.GetHeight() != layer->GetHeight() ||
        expected_.GetFormat() != layer->GetFormat()) {
        expected_.Release();
        if (expected_.Allocate(layer->GetWidth(), layer->GetHeight(), layer->GetFormat(),
                               CDirectDrawSurface::kSystemMemory) != 0)
            return;
    }
    window.DrawCurrentPage(context, expected_, true, game.IsLineRead());
}

void WaitingPageCheck::Report(uint32_t frame, CGameMain& game, const char* fault)
{
    if (waiting_) {
        if (pageFaulty_) return;
        pageFaulty_ = true;
        --pagesShown_;
    }
    const ScriptContext& context = game.GetContext();
    const std::string_view script = context.ScriptName();
    char text[300];
    std::snprintf(text, sizeof text, "frame %u: the page of window %d (%.*s, line %d) %s", frame,
                  context.CurrentWindowIndex(), int(script.size()), script.data(), context.LineIndex(), fault);
    violations_.emplace_back(text);
    g_errorLog.Write(text);
}
