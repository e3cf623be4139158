// The hand-over from the interpreter to the subsystems that carry a line's effect out: the
// presentation phase of a command (scene, windows, choices, effects, movies, screens) and
// the sound-channel work of SndLoad, SndPlay and SndStop. The game-play task implements it;
// RecordingPresent records the calls for tests.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/script/ScriptCommand.h"

class ScriptContext;

enum class SoundFade { None, Fade, FadeAndWait };

struct SoundRequest {
    enum class Kind { Load, Play, Stop };
    Kind kind = Kind::Play;
    int channel = 0;              // 0 bgm01 ... 7 voice03
    std::string_view file;        // Load and Play
    bool replayLoaded = false;    // Play of "BUF": what Load prepared
    bool loop = false;
    SoundFade fade = SoundFade::None;
    int32_t fadeMs = 0;
};

class ScriptPresent {
public:
    virtual ~ScriptPresent() = default;
    // The presentation phase of a command that has one (see CommandTable's `presents`).
    virtual void Present(ScriptContext& context, const ScriptCommand& command) = 0;
    // Channel work asked while interpreting; the channel record is already updated.
    virtual void Sound(ScriptContext& context, const SoundRequest& request) = 0;
    // Skip mode of the game-play task: voices are not started while it is on.
    virtual bool IsSkipping() const = 0;
};
