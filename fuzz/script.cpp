// Feeds arbitrary bytes to the script reader and the interpreter: the prescan, the
// tokeniser, then up to a few hundred steps of the interpreter over the result, with the
// tables parsed from the same bytes. Text and window commands go to a real message window
// (pages laid out, revealed and drawn) and the choice commands to CSelect; the bytes are
// also read as a saved page record and laid out and drawn again. Nothing may crash,
// overflow or allocate unboundedly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <algorithm>
#include <array>

#include "game/graphics/CDirectDrawManager.h"
#include "game/script/CGameState.h"
#include "game/script/CMessageWindow.h"
#include "game/script/CPicturePool.h"
#include "game/script/CScriptInterpreter.h"
#include "game/script/CSelect.h"
#include "game/text/CTextRenderer.h"
#include "game/text/PageText.h"
#include "tests/doubles/RecordingPresent.h"
#include "tests/doubles/SyntheticFonts.h"
#include "game/script/ScriptContext.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryFileSystem.h"

namespace {

// Serves every name with the fuzz input, so jumps to other scripts load it again.
class SameBytes : public ScriptEntrySource {
public:
    explicit SameBytes(std::string_view bytes) : bytes_(bytes) {}
    int GetSize(const char*, uint32_t* size) const override
    {
        *size = static_cast<uint32_t>(bytes_.size());
        return 1;
    }
    int Read(const char*, uint8_t* buffer) const override
    {
        std::copy(bytes_.begin(), bytes_.end(), buffer);
        return 1;
    }

private:
    std::string_view bytes_;
};

// Window and choice commands go where the game-play task sends them; the rest is recorded.
class WindowPresent : public RecordingPresent {
public:
    WindowPresent(CMessageWindow& window, CSelect& select) : window_(window), select_(select) {}
    void Present(ScriptContext& context, const ScriptCommand& command) override
    {
        if (CMessageWindow::IsWindowCommand(command.id)) window_.Present(context, command);
        else if (command.id == CommandId::SltRun) select_.LayoutChoices(context, window_);
        else if (command.id == CommandId::SltMaskRun) select_.RegisterMaskChoices(context);
        else RecordingPresent::Present(context, command);
    }

private:
    CMessageWindow& window_;
    CSelect& select_;
};

// The bytes as a saved page: every count and position as the input says.
void DrawSavedPage(std::string_view bytes, CTextRenderer& renderer, CDirectDrawManager& display)
{
    std::array<uint8_t, text_page::kSize> record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    CDirectDrawSurface target;
    if (target.Allocate(800, 145, display.GetFormat(), CDirectDrawSurface::kSystemMemory) != 0) return;
    DrawPage(TextPageView(record.data()), target, 0, 0, true, PageLook{}, renderer, nullptr);
    LayoutPage(TextPage(record.data()));
    DrawPage(TextPageView(record.data()), target, 0, 0, true, PageLook{}, renderer, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::MemoryFileSystem files;  // pictures named by the script are never read from disk
    platform::HeadlessHost host;
    host.UseFiles(files);
    auto state = std::make_unique<CGameState>();
    state->UseScriptSource(std::make_unique<SameBytes>(bytes));
    state->Variables().LoadDefinitions(bytes);
    state->Tables().LoadIconList(bytes);
    state->Tables().LoadMaskList(bytes);
    state->Tables().LoadNamePlateList(bytes);

    CDirectDrawManager display;
    display.SetFormat(8888);
    SyntheticFonts fonts;
    fonts.SetAnyGlyph({"##", "##"});
    CTextRenderer renderer(fonts);
    renderer.Prepare();
    CPicturePool pool(display);
    CMessageWindow window(*state, display, pool, renderer);
    window.Init();
    WindowSettings settings;
    settings.textSpeed = 1;
    settings.shadow = true;
    window.UseSettings(settings);
    CSelect select(display);

    auto context = std::make_unique<ScriptContext>();
    WindowPresent recorder(window, select);
    state->SetReadStatus(&recorder);
    CScriptInterpreter interpreter(*state, recorder, window);
    interpreter.SeedRandom(0);
    if (!interpreter.StartStory(*context, "main.txt")) return 0;
    window.SetUpWindows(*context);
    uint32_t now = 0;
    for (int i = 0; i < 300; ++i) {
        const ScriptResult result = interpreter.Step(*context);
        if (result == ScriptResult::END) break;
        interpreter.Present(*context);
        if (result == ScriptResult::WAIT_CLICK || result == ScriptResult::WAIT_TIME || result == ScriptResult::CHOICE) {
            window.StartPageReveal(*context, true, false, now);
            for (int frame = 0; frame < 3; ++frame) window.RevealStep(*context, now += 20);
            window.ShowWholePage(*context, true, true);
        }
        recorder.ClearEvents();
    }
    // Each line once more on its own, whatever the control flow skipped.
    for (int i = 0; i < state->LineCount() && i < 300; ++i) interpreter.Interpret(*context, state->FetchLine(i)->text);
    DrawSavedPage(bytes, renderer, display);
    return 0;
}
