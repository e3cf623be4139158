// The three message windows of a story: pages filled by the interpreter, the window commands'
// presentation (position, depth, frame, picture, clear), the text layers, the name plate and
// the reveal of new text. The game-play task owns it; it writes the pages for the interpreter.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/script/PageBacklog.h"
#include "game/script/PageWriter.h"
#include "game/script/ScriptCommand.h"
#include "game/script/WindowSettings.h"
#include "game/text/CTextReveal.h"
#include "game/text/PageDraw.h"
#include "game/text/PageText.h"

class CDirectDrawManager;
class CGameState;
class CPicturePool;
class CTextRenderer;
class ScriptContext;

class CMessageWindow : public PageWriter, public IconPictures {
public:
    static constexpr const char* kSystemWindowPicture = "SYSWIN.BMP";
    // Regions of the system window picture.
    static constexpr int kPanelTop = 136;

    // Speaker number of a name in the speaker table, -1 when it has none.
    using SpeakerLookup = std::function<int(std::string_view name)>;

    CMessageWindow(CGameState& state, CDirectDrawManager& display, CPicturePool& pool, CTextRenderer& renderer);

    // Loads the system window picture and creates the reveal source. 0 on success, 1 when
    // the picture is missing (the windows then have no panel, buttons or rows).
    int Init();
    void UseSettings(const WindowSettings& settings) { settings_ = &settings; }
    void UseSpeakerLookup(SpeakerLookup lookup) { speakers_ = std::move(lookup); }
    void UseBacklog(PageBacklog* backlog) { backlog_ = backlog ? backlog : &noBacklog_; }

    // PageWriter
    void AppendText(ScriptContext& context, int window, std::string_view text) override;
    void AppendRuby(ScriptContext& context, int window, std::string_view text, std::string_view ruby) override;
    void SetSpeaker(ScriptContext& context, int window, std::string_view name) override;
    void KeywordReached(ScriptContext& context, int window) override;
    void ClearPage(ScriptContext& context, int window) override;
    void StartStory(ScriptContext& context) override;

    // IconPictures: the icon list's pictures, loaded on first use.
    const CDirectDrawSurface* IconPicture(int index) override;

    // True for the window commands that have a presentation here.
    static bool IsWindowCommand(CommandId id);
    void Present(ScriptContext& context, const ScriptCommand& command);

    // Creates the window layers of a new story in the picture pool: call after the scene has
    // emptied the pool for the story.
    void SetUpWindows(ScriptContext& context);
    // After a save was read: panels, text layers and the name plate drawn again.
    void Rebuild(ScriptContext& context);
    // A copy of the current page goes to the backlog (choices shown).
    void KeepInBacklog(const ScriptContext& context);

    // Draws the current page into the reveal source and starts revealing the glyphs that
    // arrived since the last reveal; with `textSpeed` 0 everything shows at once. True
    // while glyphs wait.
    bool StartPageReveal(ScriptContext& context, bool useReadColour, bool lineIsRead, uint32_t now);
    // One frame of the reveal; true when every glyph is shown.
    bool RevealStep(const ScriptContext& context, uint32_t now);
    bool IsRevealing() const { return !reveal_.IsDone(); }
    // Draws the whole current page into its text layer (reveal cut short, WinClear, load).
    void ShowWholePage(const ScriptContext& context, bool useReadColour, bool lineIsRead);
    void SetTextLayerShown(ScriptContext& context, bool shown);
    bool IsTextLayerShown(const ScriptContext& context) const;
    // The current window's text layer, null when it has no picture.
    const CDirectDrawSurface* TextLayerPicture(const ScriptContext& context);
    // The current page as ShowWholePage puts it into the text layer, into `target`.
    void DrawCurrentPage(const ScriptContext& context, CDirectDrawSurface& target, bool useReadColour, bool lineIsRead);

    // Layer 7 shows the plate of `speaker`, or nothing when name_plate.csv lacks it.
    void ShowNamePlate(ScriptContext& context, std::string_view speaker);
    // A choice was taken: the current page (already in the backlog) is cleared, its text
    // layer emptied and shown again, the name plate and the highlight bar hidden.
    void ClearAfterChoice(ScriptContext& context);
    // The choice highlight bar at (x, y), or hidden.
    void ShowHighlight(ScriptContext& context, bool shown, int x = 0, int y = 0);

    // The window layers over `target` in their order.
    void DrawLayers(const ScriptContext& context, CDirectDrawSurface& target, bool framesShown);

    const CDirectDrawSurface& SystemWindow() const { return systemWindow_; }
    CTextRenderer& Renderer() { return renderer_; }
    const WindowSettings& Settings() const { return settings_ ? *settings_ : defaults_; }
    // How pages are drawn under the player's settings.
    PageLook Look(bool lineIsRead) const;

private:
    TextStyle StyleOf(const ScriptContext& context, int window) const;
    const uint8_t* SpeakerRgb(const ScriptContext& context, int window, uint8_t out[3]) const;
    void NoteOverflow(const ScriptContext& context, int window, const PageOverflow& overflow);
    void DrawPanel(ScriptContext& context, int window);
    void ClearTextLayer(ScriptContext& context, int window);
    CDirectDrawSurface* LayerSurface(const ScriptContext& context, int layer);
    void PlaceWindow(ScriptContext& context, const ScriptCommand& command);
    void SetPriorities(ScriptContext& context);
    void SetFrame(ScriptContext& context, int window);
    void SetImage(ScriptContext& context, int window);

    CGameState& state_;
    CDirectDrawManager& display_;
    CPicturePool& pool_;
    CTextRenderer& renderer_;
    const WindowSettings* settings_ = nullptr;
    WindowSettings defaults_;
    SpeakerLookup speakers_;
    NoPageBacklog noBacklog_;
    PageBacklog* backlog_ = &noBacklog_;
    CDirectDrawSurface systemWindow_;
    CDirectDrawSurface revealSource_;
    CTextReveal reveal_;
    int revealWindow_ = 0;
    // Reveal start of each page as it was before the last <KW> moved it; -1 when none.
    std::array<int, 3> pendingRevealFrom_{-1, -1, -1};
    // Overflow of each page logged since it was last cleared.
    std::array<bool, 3> overflowLogged_{};
    std::map<int, CDirectDrawSurface> icons_;
};
