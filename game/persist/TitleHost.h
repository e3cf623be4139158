// What the title screen and the extra modes ask of the application: the menu commands they
// enable and disable, the music of channel 0, a story to start, the load dialog, and the
// title to return to.
#pragma once

class TitleHost {
public:
    static constexpr int kCommandTitle = 40088;
    static constexpr int kCommandSave = 40102;
    static constexpr int kCommandLoad = 40103;
    static constexpr int kCommandConfig = 40087;
    // The commands that need a story: disabled on the title, enabled once one plays.
    static constexpr int kStoryCommands[] = {kCommandTitle, kCommandSave, kCommandLoad, kCommandConfig};

    virtual ~TitleHost() = default;
    virtual void EnableMenuCommand(int command, bool enabled) = 0;
    // Plays `name` on music channel 0 unless it plays there already (restart 0).
    virtual int PlayMusic(const char* name, int flag, int restart) = 0;
    virtual void StopMusic() = 0;
    // Starts script `name` as a new story; `replay` marks a scene replayed from the list.
    // False when it could not start.
    virtual bool StartStory(const char* name, bool replay) = 0;
    // The load dialog; true when it loaded a save and the story goes on from it.
    virtual bool OpenLoadDialog() = 0;
};
