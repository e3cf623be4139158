// Shared set-up for the script tests: a headless host for message boxes and time, a game
// state fed from in-memory entries, and an interpreter whose hand-overs are recorded.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/script/CGameState.h"
#include "game/script/CScriptInterpreter.h"
#include "tests/doubles/RecordingPresent.h"
#include "game/script/ScriptContext.h"
#include "game/script/ScriptEntrySource.h"
#include "platform/headless/HeadlessHost.h"

class MemoryEntries : public ScriptEntrySource {
public:
    std::map<std::string, std::string> entries;
    int GetSize(const char* name, uint32_t* size) const override
    {
        const auto it = entries.find(name);
        *size = it == entries.end() ? 0 : static_cast<uint32_t>(it->second.size());
        return it != entries.end();
    }
    int Read(const char* name, uint8_t* buffer) const override
    {
        const auto it = entries.find(name);
        if (it == entries.end()) return 0;
        std::copy(it->second.begin(), it->second.end(), buffer);
        return 1;
    }
};

struct ScriptFixture {
    platform::HeadlessHost host;
    MemoryEntries* entries = nullptr;  // owned by state
    std::unique_ptr<CGameState> state = std::make_unique<CGameState>();
    std::unique_ptr<ScriptContext> context = std::make_unique<ScriptContext>();
    RecordingPresent recorder;
    CScriptInterpreter interpreter{*state, recorder, recorder};

    explicit ScriptFixture(const std::string& numCsv = "name,init,min,max\r\n")
    {
        auto source = std::make_unique<MemoryEntries>();
        entries = source.get();
        state->UseScriptSource(std::move(source));
        state->SetReadStatus(&recorder);
        state->Variables().LoadDefinitions(numCsv);
        context->Reset();
        interpreter.SeedRandom(1);
    }

    // Loads `text` as script `name` (also stored as an entry for jumps and returns).
    void Load(const std::string& text, const std::string& name = "main.txt")
    {
        entries->entries[name] = text;
        ASSERT_EQ(state->LoadScript(*context, name), 1);
        recorder.ClearEvents();
    }

    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : host.boxes().shown()) texts.push_back(box.text);
        return texts;
    }
};
