// Plays "main.txt" as soon as the game has started, until the title screen and the
// game-play task take this over: lines run each frame, the scene commands draw for real,
// a <KW> waits for a click or Enter, sounds play on the script's channels, and the end of
// the story ends the game. Text pages are revealed in the message window; choices and the
// other screens are not shown yet.
#pragma once
#include <functional>
#include <memory>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/script/CMessageWindow.h"
#include "game/script/CScenePresenter.h"
#include "game/script/CSceneTransitions.h"
#include "game/script/CScriptInterpreter.h"
#include "game/script/SceneHost.h"
#include "game/script/ScriptContext.h"
#include "game/script/ScriptPresent.h"
#include "game/script/WindowSettings.h"
#include "game/sound/ScriptChannels.h"
#include "game/sound/SoundVolumes.h"

class CDirectDrawManager;
class CGameState;
class CTextRenderer;
struct SystemData;
struct TransitionSet;

class CStoryTask : public CTask, public CWindowListener, public ScriptPresent, public SceneHost {
public:
    static constexpr uint32_t kPriority = 0x80000000;
    static constexpr const char* kFirstScript = "main.txt";

    // `onEnd` ends the game; the back buffer receives the scene, and the transitions draw
    // onto it while the story waits. The system data gives the effect-skip and text
    // settings and keeps the seen-picture flags; `effectBusy` is the application's
    // effect-busy flag; the renderer draws the pages.
    CStoryTask(CGameState& state, SystemData& system, CDirectDrawManager& display,
               CDirectDrawSurface& backBuffer, TransitionSet& transitions, int& effectBusy,
               CTextRenderer& renderer, std::function<void()> onEnd);

    // Prepares the scene pictures (the transition pictures may be null) and starts the
    // first script. 1 when the story runs.
    int Start(CDirectDrawSurface* transitionFrom, CDirectDrawSurface* transitionTo);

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

    // SceneHost
    bool IsEffectSkip() const override;
    void SetBusy(bool on) override { effectBusy_ = on ? 1 : 0; }
    void ShowScene(const CDirectDrawSurface& picture) override { shown_ = &picture; }
    void RequestRedraw() override { redraw_ = true; }
    void MarkPictureSeen(uint32_t archivePosition) override;
    bool StartTransition(const TransitionRequest& request) override;
    bool StartEffect(const EffectRequest&) override { return false; }
    void ChangeWeather(const WeatherChange&) override {}

private:
    void Move();
    void Draw();
    // A page reached KW or TW: its new text starts to appear.
    void StartText();

    CTaskSignal signal_;
    CGameState& state_;
    SystemData& system_;
    CDirectDrawSurface& backBuffer_;
    int& effectBusy_;
    std::function<void()> onEnd_;
    std::unique_ptr<ScriptContext> context_;
    WindowSettings settings_;
    CScenePresenter scene_;
    CMessageWindow window_;
    CScriptInterpreter interpreter_;
    CSceneTransitions transitions_;
    const CDirectDrawSurface* shown_ = nullptr;
    ScriptChannels* channels_ = nullptr;
    std::function<SoundVolumes()> volumes_;
    bool redraw_ = false;
    bool waitingForClick_ = false;
    bool revealing_ = false;
    bool ended_ = false;
};
