// Starts the story from the title screen the way the player does: once the title waits for
// the player, a click on the new-game button. Notes the frame in which the story first
// runs, so tests can count their frames from it.
#pragma once
#include <cstdint>

#include "game/base/CTask.h"
#include "game/engine/CGameApp.h"
#include "platform/headless/HeadlessHost.h"

class NewGameFromTitle : public CTask {
public:
    // Runs before the title and the story in each phase.
    static constexpr uint32_t kPriority = 0x7FFFFFFF;

    NewGameFromTitle(platform::HeadlessHost& host, CGameApp& app) : host_(host), app_(app)
    {
        SetHandler(TASK_MOVE, &NewGameFromTitle::Move);
    }

    // The frame (from 1) in which the story ran first; 0 until then.
    int storyFrame = 0;
    int frames = 0;

private:
    void Move()
    {
        ++frames;
        if (!storyFrame && app_.GetGameMain() && app_.GetGameMain()->IsRunning()) storyFrame = frames;
        if (!clicked_ && app_.GetTitle() && app_.GetTitle()->GetState() == CTitleScreen::State::Idle) {
            clicked_ = true;
            host_.queue().Post(MSG{nullptr, WM_LBUTTONUP, 0, (290 << 16) | 400});
        }
    }

    platform::HeadlessHost& host_;
    CGameApp& app_;
    bool clicked_ = false;
};
