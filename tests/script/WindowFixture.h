// A story with a message window and choices that draw for real: a picture archive holding a
// system window picture drawn here, an icon and a choice mask; synthetic glyphs; the scene,
// the message window and CSelect behind the interpreter, as the game-play task wires them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/script/CMessageWindow.h"
#include "game/script/ScriptContext.h"
#include "game/script/CSelect.h"
#include "game/script/WindowLayers.h"
#include "game/text/CTextRenderer.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/graphics/SurfaceFixture.h"
#include "tests/script/SceneFixture.h"

namespace window_pictures {
using scene_pictures::Picture;

// Writes one pixel: the colour goes in the 3-byte BGR plane and the alpha in the separate one-byte
// plane, both at index y*width+x computed in size_t. There is no bounds check, so x and y must lie
// inside the picture.
inline void Put(Picture& p, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    uint8_t* px = &p.bgr[(size_t(y) * p.width + x) * 3];
    px[0] = b;
    px[1] = g;
    px[2] = r;
    p.alpha[size_t(y) * p.width + x] = a;
}

// Fills a w by h rectangle from (x0, y0) through Put, so the rectangle too must fit inside the
// picture.
inline void Box(Picture& p, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) Put(p, x, y, r, g, b, a);
}

// The system window picture: buttons, the click-wait icon, the panel, the two row looks
// and two name plates, on the colour key elsewhere.
inline Picture SystemWindow()
{
    // 824 by 500 with both planes. The first Box paints the key colour at alpha 0 everywhere, and
    // later boxes overwrite only their own areas.
    Picture p{824, 500, std::vector<uint8_t>(824 * 500 * 3), std::vector<uint8_t>(824 * 500)};
    Box(p, 0, 0, 824, 500, 0, 255, 0, 0);
    // Buttons: hovered looks bright, normal ones dark, each framed.
    for (int x : {680, 744}) {
        // The top 30 rows of each 64-wide button are the hovered look, and the next 30 rows the
        // normal one.
        Box(p, x, 0, 64, 30, 250, 200, 60, 255);
        Box(p, x, 30, 64, 30, 90, 70, 20, 255);
    }
    // The three narrower buttons stack the same two looks, at y 60 and y 86.
    for (int x : {680, 704, 728}) {
        Box(p, x, 60, 24, 26, 60, 220, 250, 255);
        Box(p, x, 86, 24, 26, 20, 70, 90, 255);
    }
    // The click-wait icon: a magenta arrow on the key.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 72; ++x)
            if (x > 20 && x < 52 && y > 3 && y < 23 && std::abs(x - 36) < 23 - y) Put(p, 752 + x, 86 + y, 240, 40, 200, 255);
    // The panel: a half-clear band with an opaque rim.
    for (int y = 136; y < 281; ++y)
        for (int x = 0; x < 800; ++x) {
            // The outer 4 pixels on each side form the opaque rim: y 136 to 139 and 277 to 280,
            // and x below 4 or from 796 on. The inside is drawn at alpha 90.
            const bool rim = y < 140 || y >= 277 || x < 4 || x >= 796;
            Put(p, x, y, rim ? 230 : 40, rim ? 230 : 60, rim ? 240 : 120, rim ? 255 : 90);
        }
    // The rows: a bar inside the key, plain and highlighted.
    Box(p, 20, 281 + 10, 712, 55, 50, 40, 110, 255);
    // The highlighted row look sits 75 pixels below the plain one at 291, as the same 712 by 55
    // bar.
    Box(p, 20, 356 + 10, 712, 55, 200, 120, 40, 255);
    // Name plates.
    Box(p, 0, 440, 136, 34, 180, 30, 60, 255);
    // A lighter inset at alpha 200 lies within the first plate. The fixture's name-plate list
    // points at this plate's position, 0, 440.
    Box(p, 8, 448, 120, 18, 250, 220, 230, 200);
    Box(p, 136, 440, 136, 34, 30, 120, 60, 255);
    return p;
}

// A 25-pixel icon: a yellow square on the key.
inline Picture Star()
{
    // Only the colour plane is filled. Outside the square each pixel is the key colour
    // SystemWindow uses: red 0, green 255, blue 0.
    Picture p{25, 25, std::vector<uint8_t>(25 * 25 * 3), {}};
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
            uint8_t* px = &p.bgr[(size_t(y) * 25 + x) * 3];
            // The square covers x and y from 4 to 20, 17 pixels each way.
            const bool in = x > 3 && x < 21 && y > 3 && y < 21;
            px[0] = 0;
            px[1] = in ? 220 : 255;
            // In this BGR layout index 2 is red and index 0 is blue, so the inside gets red 255,
            // green 220, blue 0.
            px[2] = in ? 255 : 0;
        }
    return p;
}

// A picture-choice mask: red and blue halves of the top, white below.
inline Picture Mask(int width, int height)
{
    Picture p{width, height, std::vector<uint8_t>(size_t(width) * height * 3), {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p.bgr[(size_t(y) * width + x) * 3];
            // Halves split at width/2 and height/2: Mask(100, 100) makes x 0 to 49 of rows 0 to 49
            // red, x 50 to 99 of those rows blue, and the rest white.
            const bool top = y < height / 2;
            const bool left = x < width / 2;
            px[2] = top && !left ? 0 : 255;
            px[1] = top ? 0 : 255;
            px[0] = top && left ? 0 : 255;
        }
    return p;
}
}  // namespace window_pictures

// Pages handed to the backlog, as their glyph texts.
class RecordingBacklog : public PageBacklog {
public:
    // The text of every page handed over by KeepPage, in order.
    std::vector<std::string> kept;
    // The text of the page each PageCleared call was about, read when the call arrives.
    std::vector<std::string> cleared;
    int clears = 0;

    // Joins the text of every glyph on the page, in order.
    static std::string TextOf(TextPageView page)
    {
        std::string text;
        for (int i = 0; i < page.GlyphCount(); ++i) text += page.Glyph(i).Text();
        return text;
    }
    void KeepPage(const ScriptContext& context, int window) override { kept.push_back(TextOf(context.Page(window))); }
    void PageCleared(const ScriptContext& context, int window) override
    {
        cleared.push_back(TextOf(context.Page(window)));
    }
    void Clear() override { ++clears; }
};

// Scene, window and choice commands go where the game-play task sends them.
class WindowForwarding : public RecordingPresent {
public:
    // Set by WindowFixture before the interpreter exists. Each pointer must be non-null before a
    // command of its kind is presented.
    CScenePresenter* scene = nullptr;
    CMessageWindow* window = nullptr;
    CSelect* select = nullptr;
    void Present(ScriptContext& context, const ScriptCommand& command) override
    {
        // Routing is tried in this order: scene commands, window commands, then the three choice
        // commands. Anything else is recorded by RecordingPresent.
        if (CScenePresenter::IsSceneCommand(command.id)) scene->Present(context, command);
        else if (CMessageWindow::IsWindowCommand(command.id)) window->Present(context, command);
        else if (command.id == CommandId::SltRun) select->LayoutChoices(context, *window);
        else if (command.id == CommandId::SltMaskRun) select->RegisterMaskChoices(context);
        else if (command.id == CommandId::SltMaskSet) select->LoadMask(command.Arg(0));
        else RecordingPresent::Present(context, command);
    }
};

// Member order fixes construction, so renderer is built after fonts. The four unique_ptr parts are
// made in the constructor, each after those it uses, and are destroyed in reverse of their
// declaration.
struct WindowFixture {
    // The key is written into the archive and then set on it before opening.
    static constexpr const char* kKey = "KEY";

    platform::HeadlessHost host;
    TempFolder folder;
    CArchive pictures;
    CDirectDrawManager display;
    std::unique_ptr<CGameState> state = std::make_unique<CGameState>();
    std::unique_ptr<ScriptContext> context = std::make_unique<ScriptContext>();
    RecordingSceneHost sceneHost;
    WindowForwarding present;
    SyntheticFonts fonts;
    CTextRenderer renderer{fonts};
    WindowSettings settings;
    RecordingBacklog backlog;
    std::unique_ptr<CScenePresenter> scene;
    std::unique_ptr<CMessageWindow> window;
    std::unique_ptr<CSelect> select;
    std::unique_ptr<CScriptInterpreter> interpreter;

    // format picks the display's pixel format, 8888 by default.
    explicit WindowFixture(int format = 8888)
    {
        using namespace scene_pictures;
        using namespace window_pictures;
        // The effect tables are process-wide and built only once, sized to the scene.
        if (!g_effectTables.IsBuilt()) g_effectTables.Build(CScenePresenter::kWidth, CScenePresenter::kHeight);
        folder.Write("Pict.arc", BuildStoredArchive({{"bg.bmp", Encode(Background())},
                                                     {"chrA.bmp", Encode(Ellipse(200, 300, 230, 150, 120))},
                                                     {"SYSWIN.BMP", Encode(SystemWindow())},
                                                     {"star.bmp", Encode(Star())},
                                                     {"frame.bmp", Encode(Board(600, 120))},
                                                     {"mask.bmp", Encode(Mask(800, 600))},
                                                     {"smallmask.bmp", Encode(Mask(100, 100))}},
                                                    kKey));
        pictures.SetKey(kKey);
        // Open reports success as 1.
        EXPECT_EQ(pictures.Open(folder.Engine("Pict.arc").c_str()), 1);
        display.SetFormat(format);
        display.SetArchive(&pictures);
        EXPECT_EQ(renderer.Prepare(), 0);
        // Every character is drawn as this same framed 8 by 6 glyph, so pictures of text do not
        // depend on which characters are shown.
        fonts.SetAnyGlyph({"########", "#      #", "#  ##  #", "#  ##  #", "#      #", "########"}, 1, 2);
        // The icon key star names the star.bmp entry written to the archive above.
        state->Tables().LoadIconList("no,key,file\r\n1,star,star.bmp\r\n");
        // The plate position 0, 440 is the one drawn in SystemWindow.
        state->Tables().LoadNamePlateList("\x83\x7e\x83\x69,0,440\r\n");  // "ミナ"
        settings.windowRgb = {20, 30, 60};
        settings.windowAlpha = 160;
        settings.shadow = true;
        scene = std::make_unique<CScenePresenter>(*state, display, sceneHost);
        window = std::make_unique<CMessageWindow>(*state, display, scene->Pool(), renderer);
        select = std::make_unique<CSelect>(display);
        window->UseSettings(settings);
        window->UseBacklog(&backlog);
        // The speaker lookup gives 1 only for the same name that has the name plate, and -1 for
        // any other.
        window->UseSpeakerLookup([](std::string_view name) { return name == "\x83\x7e\x83\x69" ? 1 : -1; });
        EXPECT_EQ(window->Init(), 0);
        // present's pointers are set before the interpreter is built and before any line runs.
        present.scene = scene.get();
        present.window = window.get();
        present.select = select.get();
        interpreter = std::make_unique<CScriptInterpreter>(*state, present, *window);
        EXPECT_EQ(scene->Init(nullptr, nullptr), 0);
        state->SetReadStatus(&present);
        // The story starts only after Reset: the window, then the scene, then the windows are set
        // up on the fresh context.
        context->Reset();
        window->StartStory(*context);
        scene->StartStory(*context);
        window->SetUpWindows(*context);
    }

    // Interprets and presents one line; returns the line's result.
    ScriptResult Run(const std::string& line)
    {
        // Presenting after each line applies its commands at once, so tests can inspect the state
        // line by line.
        const ScriptResult result = interpreter->Interpret(*context, line);
        interpreter->Present(*context);
        return result;
    }
    void Run(std::initializer_list<std::string> lines)
    {
        for (const std::string& line : lines) Run(line);
    }

    TextPage Page(int w = 0) { return context->Page(w); }
    // Reads one field of UI layer index from the context's integer block, at that layer's offset.
    int32_t LayerInt(int index, size_t field) const { return context->Int(UiLayerOffset(index) + field); }
    // The layer's slot field selects the surface in the scene's pool.
    CDirectDrawSurface* LayerPicture(int index) { return scene->Pool().Surface(LayerInt(index, script_layout::layer::slot)); }
    std::vector<int32_t> UiOrder() const
    {
        std::vector<int32_t> order;
        // Entries are 4 bytes apart starting at uiOrder.offset, one per UI layer.
        for (int i = 0; i < script_layout::kUiLayerCount; ++i) order.push_back(context->Int(script_layout::uiOrder.offset + size_t(i) * 4));
        return order;
    }
    // The composite picture: the committed scene, then the window layers.
    std::unique_ptr<CDirectDrawSurface> Composite(bool framesShown = true)
    {
        // Starts from a fresh 800 by 600 surface. If no scene has been shown, the window layers go
        // over its initial contents.
        auto picture = MakeSurface(display.GetFormat(), 800, 600);
        if (sceneHost.shown) picture->Blt(0, 0, 800, 600, sceneHost.shown, 0, 0, 0);
        // framesShown is passed straight to DrawLayers.
        window->DrawLayers(*context, *picture, framesShown);
        return picture;
    }
};
