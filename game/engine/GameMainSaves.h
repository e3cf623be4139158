// Saves are made of the game-play task and loads go into it: its record, the pictures its
// scene holds, the composed picture on the screen, and its rebuild once a save was read.
#pragma once
#include "game/engine/CGameMain.h"
#include "game/persist/SavedStory.h"

class GameMainSaves : public SavedStory {
public:
    explicit GameMainSaves(CGameMain& game) : game_(game) {}

    ScriptContext& Context() override { return game_.GetContext(); }
    void StorePictures(ScriptContext&) override { game_.StorePictures(); }
    platform::SurfaceView SceneView() override { return game_.Composite().View(); }
    void Rebuild(ScriptContext&) override { game_.ResumeLoaded(); }

private:
    CGameMain& game_;
};
