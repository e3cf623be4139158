// Feeds arbitrary save files to LoadGame over a running story. The first byte chooses how
// the rest is read: odd, its state part is plain and is scrambled before loading (so the
// fuzzer reaches the checks behind the scrambler); even, the rest is the file as it is.
// A refused load must leave the story, the variables and the header untouched; an accepted
// one must leave a story whose line lies within its script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/persist/CSaveData.h"
#include "game/persist/SaveScrambler.h"
#include "game/resources/CArchive.h"
#include "game/script/CGameState.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryFileSystem.h"

namespace {

class Scripts : public ScriptEntrySource {
public:
    int GetSize(const char* name, uint32_t* size) const override
    {
        const std::string* text = Find(name);
        *size = text ? static_cast<uint32_t>(text->size()) : 0;
        return text ? 1 : 0;
    }
    int Read(const char* name, uint8_t* buffer) const override
    {
        const std::string* text = Find(name);
        if (text) std::memcpy(buffer, text->data(), text->size());
        return text ? 1 : 0;
    }

private:
    const std::string* Find(const char* name) const
    {
        if (std::strcmp(name, "main.txt") == 0) return &main_;
        if (std::strcmp(name, "b.txt") == 0) return &other_;
        return nullptr;
    }
    std::string main_ = "one\r\n<KW>\r\n[label]\r\n<Jump label>\r\n#\r\n";
    std::string other_ = "x\r\n";
};

class Story : public SavedStory {
public:
    ScriptContext& Context() override { return context; }
    void StorePictures(ScriptContext&) override {}
    platform::SurfaceView SceneView() override { return {}; }
    void Rebuild(ScriptContext&) override { ++rebuilds; }

    ScriptContext context;
    int rebuilds = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    platform::HeadlessHost host;
    platform::MemoryFileSystem files;
    host.UseFiles(files);

    std::vector<uint8_t> file(data + 1, data + size);
    if ((data[0] & 1) && file.size() >= CSaveData::kSaveFileSize)
        Scramble(false, "quiltmap", file.data() + kSaveHeaderBlockSize, CSaveData::kScrambledSize);
    files.Mount("G\\save\\File1.sav", std::move(file));

    CGameState state;
    state.UseScriptSource(std::make_unique<Scripts>());
    state.Variables().LoadDefinitions("n,i,min,max\r\nG_a,3,0,9\r\nb,4,0,9\r\n");
    CArchive noArchive;
    CSaveData saves(state, noArchive, "wren");
    saves.SetGameDirectory("G\\");
    saves.SetSaveKey("quiltmap");
    Story story;
    saves.UseStory(&story);
    state.LoadScript(story.context, "b.txt");
    story.context.SetLineIndex(1);
    const int linesBefore = state.LineCount();
    const std::vector<uint8_t> before(story.context.Data(), story.context.Data() + ScriptContext::Size());

    if (!saves.LoadGame(saves.SavePath(1))) {
        const bool unchanged = std::memcmp(before.data(), story.context.Data(), before.size()) == 0 &&
                               state.GetVariable("b") == 4 && state.GetVariable("G_a") == 3 && story.rebuilds == 0 &&
                               saves.Header().year == 0 && state.LineCount() == linesBefore;
        if (!unchanged) std::abort();
        return 0;
    }
    if (story.rebuilds != 1 || story.context.LineIndex() < 0 || story.context.LineIndex() > state.LineCount() ||
        state.GetVariable("G_a") != 3)
        std::abort();
    return 0;
}
