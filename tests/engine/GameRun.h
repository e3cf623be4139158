// A small story played through the whole game under the virtual clock: started from the
// title, fed with posted clicks and keys, watched frame by frame.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/engine/CGameApp.h"
#include "game/persist/SystemData.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/NewGameFromTitle.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

inline LPARAM At(int x, int y)
{
    return MAKELPARAM(uint16_t(x), uint16_t(y));
}

// One run of the game over `script` as main.txt. `onFrame` runs in the move phase of every
// frame (before the game-play task's logic of that frame); messages posted there are
// handled at the start of the next frame.
class GameRun {
public:
    // `tables` join main.txt in the script archive; one named as a start-up table (num.csv,
    // ...) replaces the test install's.
    explicit GameRun(const std::string& script, const TestInstall::Files& voices = {},
                     const TestInstall::Files& music = {}, const TestInstall::Files& pictures = {},
                     const TestInstall::Files& tables = {})
        : install_(std::make_unique<TestInstall>(WithMain(script, tables), pictures, music, voices))
    {
    }

    // Starts the story from the title and plays until frame `lastFrame` of it; frames count
    // from the one in which the story first runs.
    void Play(int lastFrame, std::function<void(int)> onFrame)
    {
        probe_.onFrame = [this, lastFrame, onFrame](int frame) {
            if (frame == 1) settings();
            if (!newGame_->storyFrame) return;
            const int storyFrame = frame - newGame_->storyFrame + 1;
            frames_ = storyFrame;
            onFrame(storyFrame);
            if (storyFrame == lastFrame) host.queue().PostQuit(0);
        };
        app_ = std::make_unique<CGameApp>();  // after the test chose the host's fonts
        newGame_ = std::make_unique<NewGameFromTitle>(host, *app_);
        ASSERT_TRUE(app_->ReadInstallInfo());
        app_->GetTaskList().Add(newGame_.get(), NewGameFromTitle::kPriority);
        app_->GetTaskList().Add(&probe_, NewGameFromTitle::kPriority + 1);
        app_->Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }

    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { host.queue().Post(MSG{nullptr, message, wParam, lParam}); }
    void Click(int x = 400, int y = 300) { Post(WM_LBUTTONUP, 0, At(x, y)); }
    void Key(WPARAM key) { Post(WM_KEYUP, key, 0); }

    CGameApp& app() { return *app_; }
    CGameMain& game() { return *app_->GetGameMain(); }
    SystemData& system() { return app_->GetSaveData().System(); }
    int line() { return game().GetContext().LineIndex(); }
    uint32_t now() { return host.virtualClock().NowMs(); }
    int frames() const { return frames_; }

    // Settings the story starts with (the system data is read at start-up).
    std::function<void()> settings = [] {};
    platform::HeadlessHost host;

private:
    static TestInstall::Files WithMain(const std::string& script, TestInstall::Files tables)
    {
        tables.insert(tables.begin(), {"main.txt", script});
        return tables;
    }

    std::unique_ptr<TestInstall> install_;
    std::unique_ptr<CGameApp> app_;
    std::unique_ptr<NewGameFromTitle> newGame_;
    ProbeTask probe_;
    int frames_ = 0;
};
