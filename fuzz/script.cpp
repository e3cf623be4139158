// Feeds arbitrary bytes to the script reader and the interpreter: the prescan, the
// tokeniser, then up to a few hundred steps of the interpreter over the result, with the
// tables parsed from the same bytes. Nothing may crash, overflow or allocate unboundedly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/script/CGameState.h"
#include "game/script/CScriptInterpreter.h"
#include "tests/doubles/RecordingPresent.h"
#include "game/script/ScriptContext.h"
#include "platform/headless/HeadlessHost.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::HeadlessHost host;
    auto state = std::make_unique<CGameState>();
    state->UseScriptSource(std::make_unique<SameBytes>(bytes));
    state->Variables().LoadDefinitions(bytes);
    state->Tables().LoadIconList(bytes);
    state->Tables().LoadMaskList(bytes);
    state->Tables().LoadNamePlateList(bytes);

    auto context = std::make_unique<ScriptContext>();
    RecordingPresent recorder;
    state->SetReadStatus(&recorder);
    CScriptInterpreter interpreter(*state, recorder, recorder);
    interpreter.SeedRandom(0);
    if (!interpreter.StartStory(*context, "main.txt")) return 0;
    for (int i = 0; i < 300; ++i) {
        if (interpreter.Step(*context) == ScriptResult::END) break;
        interpreter.Present(*context);
        recorder.ClearEvents();
    }
    // Each line once more on its own, whatever the control flow skipped.
    for (int i = 0; i < state->LineCount() && i < 300; ++i) interpreter.Interpret(*context, state->FetchLine(i)->text);
    return 0;
}
