// SndLoad, SndPlay and SndStop at interpret time: argument handling, the channel-name check
// and the channel records of the ScriptContext; the channel work itself is handed over.
#pragma once
#include <string_view>

#include "game/script/ScriptCommand.h"
#include "game/script/ScriptResult.h"

class CGameState;
class ScriptContext;
class ScriptPresent;

class SoundCommands {
public:
    SoundCommands(CGameState& state, ScriptPresent& present) : state_(state), present_(present) {}

    ScriptResult Run(ScriptContext& context, const ScriptCommand& command, ScriptResult done);

    // 0 to 7 for bgm01, bgm02, se01 to se03, voice01 to voice03; -1 for any other name.
    static int ChannelNumber(std::string_view name);
    static constexpr int kFirstVoiceChannel = 5;

private:
    CGameState& state_;
    ScriptPresent& present_;
};
