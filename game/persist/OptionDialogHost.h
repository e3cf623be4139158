// What the options dialog changes outside itself once the player has pressed "更新" and the
// new settings are live.
#pragma once
#include "game/persist/SystemData.h"

class OptionDialogHost {
public:
    virtual ~OptionDialogHost() = default;
    // The menu's check marks follow the settings, and so does the screen mode, so marks and
    // display never disagree (the defaults, for one, bring the window back).
    virtual void ApplyMenuChecks(const SystemData& config) = 0;
    // The message window's layers are made again from the settings and the screen redrawn.
    virtual void RefreshMessageWindow() = 0;
    // The sound channels take the volumes and mutes.
    virtual void ApplyVolumes() = 0;
    // When the game-play task replays the voices of a page, the voices stop and the replay
    // ends.
    virtual void EndVoiceReplay() = 0;
};
