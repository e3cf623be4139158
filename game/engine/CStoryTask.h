// Plays a story until the game-play task takes this over: lines run each frame, the scene
// commands draw for real, a <KW> waits for a click or Enter, sounds play on the script's
// channels, and the end of the story (or TitleReturn, which also marks the ending reached)
// leaves the task list and tells the application. Saves are made of it and loads rebuild
// it. Text and the other screens are not shown yet.
#pragma once
#include <functional>
#include <memory>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/persist/SavedStory.h"
#include "game/script/CScenePresenter.h"
#include "game/script/CSceneTransitions.h"
#include "game/script/CScriptInterpreter.h"
#include "game/script/PageWriter.h"
#include "game/script/SceneHost.h"
#include "game/script/ScriptContext.h"
#include "game/script/ScriptPresent.h"
#include "game/sound/ScriptChannels.h"
#include "game/sound/SoundVolumes.h"

class CDirectDrawManager;
class CGameState;
struct SystemData;
struct TransitionSet;

class CStoryTask : public CTask,
                   public CWindowListener,
                   public ScriptPresent,
                   public PageWriter,
                   public SceneHost,
                   public SavedStory {
public:
    static constexpr uint32_t kPriority = 0x80000000;
    static constexpr const char* kFirstScript = "main.txt";

    // `onEnd` runs when a story has ended; the back buffer receives the scene, and the transitions draw
    // onto it while the story waits. The system data gives the effect-skip setting and keeps
    // the seen-picture flags; `effectBusy` is the application's effect-busy flag.
    CStoryTask(CGameState& state, SystemData& system, CDirectDrawManager& display,
               CDirectDrawSurface& backBuffer, TransitionSet& transitions, int& effectBusy,
               std::function<void()> onEnd);

    // Prepares the scene pictures once (the transition pictures may be null); 1 on success.
    int Prepare(CDirectDrawSurface* transitionFrom, CDirectDrawSurface* transitionTo);
    // Starts script `name` as a new story. 1 when it runs; the caller links the task.
    int Begin(const char* name);

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The channels SndLoad, SndPlay and SndStop work on, and the settings they play at.
    void UseSound(ScriptChannels* channels, std::function<SoundVolumes()> volumes)
    {
        channels_ = channels;
        volumes_ = std::move(volumes);
    }

    // ScriptPresent
    void Present(ScriptContext& context, const ScriptCommand& command) override;
    void Sound(ScriptContext& context, const SoundRequest& request) override;
    bool IsSkipping() const override { return false; }

    // PageWriter: the message window does not exist yet.
    void AppendText(ScriptContext&, int, std::string_view) override {}
    void AppendRuby(ScriptContext&, int, std::string_view, std::string_view) override {}
    void SetSpeaker(ScriptContext&, int, std::string_view) override {}
    void KeywordReached(ScriptContext&, int) override {}
    void ClearPage(ScriptContext&, int) override {}
    void StartStory(ScriptContext&) override {}

    // SceneHost
    bool IsEffectSkip() const override;
    void SetBusy(bool on) override { effectBusy_ = on ? 1 : 0; }
    void ShowScene(const CDirectDrawSurface& picture) override { shown_ = &picture; }
    void RequestRedraw() override { redraw_ = true; }
    void MarkPictureSeen(uint32_t archivePosition) override;
    bool StartTransition(const TransitionRequest& request) override;
    bool StartEffect(const EffectRequest&) override { return false; }
    void ChangeWeather(const WeatherChange&) override {}

    // SavedStory
    ScriptContext& Context() override { return *context_; }
    void StorePictures(ScriptContext& context) override { scene_.StorePool(context); }
    platform::SurfaceView SceneView() override;
    // The scene and the channels from the record; the story waits for a click first.
    void Rebuild(ScriptContext& context) override;

private:
    void Move();
    void Draw();
    void EndStory();

    CTaskSignal signal_;
    CGameState& state_;
    SystemData& system_;
    CDirectDrawSurface& backBuffer_;
    int& effectBusy_;
    std::function<void()> onEnd_;
    std::unique_ptr<ScriptContext> context_;
    CScenePresenter scene_;
    CScriptInterpreter interpreter_;
    CSceneTransitions transitions_;
    const CDirectDrawSurface* shown_ = nullptr;
    ScriptChannels* channels_ = nullptr;
    std::function<SoundVolumes()> volumes_;
    bool redraw_ = false;
    bool waitingForClick_ = false;
    bool ended_ = false;
    bool titleRequest_ = false;
};
