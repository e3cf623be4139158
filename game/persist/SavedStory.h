// What saving and loading need from the running story: its state record, the pictures its
// scene holds, the scene as the screen shows it, and a rebuild once a save replaced the
// record. The game-play task provides it.
#pragma once
#include "platform/Host.h"

class ScriptContext;

class SavedStory {
public:
    virtual ~SavedStory() = default;
    virtual ScriptContext& Context() = 0;
    // Before a save: the scene's held-picture records into the record's pool area.
    virtual void StorePictures(ScriptContext& context) = 0;
    // The scene with its layers as on the screen, 800 x 600; valid until the story moves on.
    virtual platform::SurfaceView SceneView() = 0;
    // After a load replaced the record, the variables and the script: scene layers, window
    // and sounds made again from the record; the story goes on at its line.
    virtual void Rebuild(ScriptContext& context) = 0;
};
