// The game-play task: runs the story's lines through the interpreter until one needs the
// screen, the player or time, shows the scene, the message windows and the choices, and
// answers keys, clicks and the window buttons with auto mode, skip mode, the backlog, voice
// replay, hiding the window and the save screen. Created once with the application and
// started for every story.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/effects/WeatherSet.h"
#include "game/engine/GamePlayScreens.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/script/BacklogStore.h"
#include "game/script/CClickWaitIcon.h"
#include "game/script/CDateScreen.h"
#include "game/script/CMesWinDraw.h"
#include "game/script/CMessageWindow.h"
#include "game/script/CPointerGlide.h"
#include "game/script/CScenePresenter.h"
#include "game/script/CSceneEffects.h"
#include "game/script/CSceneTransitions.h"
#include "game/script/CScriptInterpreter.h"
#include "game/script/CSelect.h"
#include "game/script/CTrainingScreen.h"
#include "game/script/SceneHost.h"
#include "game/script/ScriptPresent.h"
#include "game/script/WindowSettings.h"
#include "game/sound/ScriptChannels.h"
#include "game/sound/SoundVolumes.h"

class CDirectDrawManager;
class CDraw;
class CGameState;
class CTaskList;
class CTextRenderer;
class CWindowListenerList;
class ReadPosition;
struct SystemData;
struct TransitionSet;

// Everything the task works with, all owned by the application.
struct GameMainParts {
    CGameState& state;
    SystemData& system;
    ReadPosition& readPosition;
    CDirectDrawManager& display;
    CDraw& draw;
    TransitionSet& transitions;
    int& effectBusy;
    CTaskList& tasks;
    CWindowListenerList& listeners;
    ScriptChannels& channels;
    CTextRenderer& renderer;
    // The screen transitions of the title and menus go from and to these (may be null).
    CDirectDrawSurface* transitionFrom = nullptr;
    CDirectDrawSurface* transitionTo = nullptr;
    // The window whose pointer the choices move (may be null).
    platform::Window* pointer = nullptr;
};

class CGameMain : public CTask,
                  public CWindowListener,
                  public ScriptPresent,
                  public SceneHost,
                  public MesWinSource {
public:
    static constexpr uint32_t kPriority = 0x80000000;
    // After the transitions, so the windows go over their frames.
    static constexpr uint32_t kMesWinDrawPriority = kPriority + 1;
    static constexpr const char* kFirstScript = "main.txt";
    static constexpr uint32_t kHideFadeMs = 100;
    static constexpr uint32_t kSkipFrameRate = 0;
    static constexpr uint32_t kNormalFrameRate = 30;

    enum Request : int {
        kNoRequest = 0,
        kConfigPage1 = 1,
        kConfigPage2 = 2,
        kConfigPage4 = 3,
        kConfigPage3 = 4,
        kBacklog = 5,
        kToggleAuto = 6,
        kConfigNextTurn = 7,
        kSave = 8,
        kLoad = 9,
        kToggleSkip = 10,
        kVoiceReplay = 11,
        kHideWindow = 12,
    };
    enum State : int { kIdle = 0, kWaitingForTask = 1, kWindowFading = 4 };

    explicit CGameMain(const GameMainParts& parts);
    ~CGameMain() override;

    // Prepares the scene and window pictures once; 0 on success.
    int Init();
    void UseScreens(GamePlayScreens screens) { screens_ = std::move(screens); }

    // Starts story `scriptName`, links the task and its listener. 1 when it runs.
    int Start(std::string_view scriptName = kFirstScript, bool sceneReplay = false);
    // Rebuilds everything the screen shows from the context (also after a save was read).
    void Rebuild();
    // A save was read into the context: the scene's pictures and layers are made again,
    // everything is rebuilt and the task linked; the story waits for a click. 1 when it runs.
    int ResumeLoaded();
    // Before a save: the scene's held-picture records into the context.
    void StorePictures() { scene_.StorePool(context_); }
    // The scene with the windows, the choice rows and the window buttons, as the screen
    // shows them.
    void DrawScreen(CDirectDrawSurface& target) { ComposeScreen(target, true); }
    void Request(int code);
    // 1 while linked and not finished.
    int IsRunning() const;
    // Running and not waiting for another task: an interactive screen.
    int IsInteractive() const;

    // Menu: message skip on or off.
    void ToggleMessageSkip();
    // Menu and key T: the question, then back to the title when the answer is OK.
    void AskReturnToTitle(const std::function<bool()>& confirm);
    // The window-shown setting changed: panels and the screen drawn again.
    void RefreshWindow();
    // A replay of the page's voices ends: those still playing stop.
    void EndVoiceReplay();
    bool IsReplayingVoices() const { return voiceReplay_; }
    // Shutdown: channels, weather and the pool released, the task out of the list.
    void Stop();

    // The backlog: the messages kept, and play paused while they are shown.
    const BacklogStore& Backlog() const { return backlog_; }
    // The scene without the windows, null before the first one was drawn.
    const CDirectDrawSurface* SceneImage() const { return shownScene_; }
    // The task and its input stand still and the window drawing stops, or all go on again.
    void PauseForBacklog(bool paused);
    // The deferred options page and the pending request run now; true when a request ran.
    bool RunPendingRequests();
    // The voice volume setting in hundredths of a decibel.
    int32_t VoiceVolume() const;

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // ScriptPresent
    void Present(ScriptContext& context, const ScriptCommand& command) override;
    void Sound(ScriptContext& context, const SoundRequest& request) override;
    bool IsSkipping() const override { return skipping_; }

    // SceneHost
    bool IsEffectSkip() const override;
    void SetBusy(bool on) override { effectBusy_ = on ? 1 : 0; }
    void ShowScene(const CDirectDrawSurface& picture) override { shownScene_ = &picture; redraw_ = true; }
    void RequestRedraw() override { redraw_ = true; }
    void MarkPictureSeen(uint32_t archivePosition) override;
    bool StartTransition(const TransitionRequest& request) override;
    bool StartEffect(const EffectRequest& request) override;
    void ChangeWeather(const WeatherChange& change) override;

    // MesWinSource
    bool IsWaitingForTransition() const override { return signal_.IsWaiting() == 1 && state_ == kWaitingForTask; }
    const ScriptContext& Context() const override { return context_; }
    const CDirectDrawSurface& Composite() const override { return composite_; }
    int HighlightedRow() const override { return highlightRow_; }
    bool FramesShown() const override;

    ScriptContext& GetContext() { return context_; }
    CScriptInterpreter& Interpreter() { return interpreter_; }
    CMessageWindow& MessageWindow() { return window_; }
    WeatherSet& Weather() { return weather_; }
    bool IsAutoMode() const;
    bool IsWindowHidden() const { return hidden_; }
    int GetState() const { return state_; }
    bool IsTextWaiting() const { return textWait_; }
    // Above 0 while the page is revealed, 0 in the frame it ends, -1 once complete.
    int RevealLeft() const { return revealLeft_; }
    // Nothing lies over the story and nothing moves on it by itself: no other screen or
    // transition, no hidden window, no reveal, no choice.
    bool IsWindowSettled() const;
    // A complete page waits for the player (or its timed wait) in a settled window.
    bool IsPageWaiting() const { return IsWindowSettled() && textWait_ && !nameWait_; }
    // The current line was read before: its page is drawn in the read colour.
    bool IsLineRead() const { return lineRead_; }

private:
    // A millisecond timer of the task (TW, FADES, auto mode).
    struct Timer {
        uint32_t start = 0;
        uint32_t duration = 0;
        bool running = false;
        void Begin(uint32_t now, uint32_t ms) { start = now, duration = ms, running = true; }
        bool RunOut(uint32_t now) const { return running && now - start >= duration; }
    };

    void DrawFrame();
    void Update();
    // Input helpers.
    // Stops auto mode, or skip mode when auto is off; false when neither was on.
    bool StopAutoOrSkip();
    void OnLeftClick(int x, int y);
    void OnRightClick();
    // The button under (x, y) when the buttons are usable, else 0.
    int UsableButtonAt(int x, int y) const;
    bool ButtonsUsable() const;

    void RunRequest(int code);
    // The window's Save and Load buttons: the in-game save screen, which the task waits for.
    void OpenSaveScreen(bool load);
    // A screen over the game (save screen, date, training) runs; the task waits for it.
    void WaitForScreen();
    // Date, PlayStart and PlayEnd: their screens, which the task waits for.
    void OpenStoryScreen(const ScriptCommand& command);
    void StartSkip();
    void StopSkip();
    void SetAutoMode(bool on);
    void HideWindow();
    void ShowWindowAgain();
    void RunScript();
    void React(ScriptResult result);
    void ApplyReadStatusRules(ScriptResult result);
    void PlayPageVoices();
    void StopVoices();
    bool AnyVoicePlaying();
    // A choice was taken: the rows, the highlight and the pointer glide are done with.
    void EndChoice();
    // The pointer glides to the first row the player can choose.
    void StartPointerGlide();
    void NavigateChoices(uint32_t now);
    void UpdateDucking();
    void EndStory();
    void ComposeScreen(CDirectDrawSurface& target, bool withWindows);
    // Where a transition or screen effect of the story draws.
    CDirectDrawSurface& TransitionScreen();
    void SyncSettings();
    // Adds the task, its input listener and the window drawing to the running ones.
    void Activate();
    SoundVolumes Volumes() const;

    CTaskSignal signal_;
    CGameState& gameState_;
    SystemData& system_;
    ReadPosition& readPosition_;
    CDirectDrawManager& display_;
    CDraw& draw_;
    CDirectDrawSurface& backBuffer_;
    int& effectBusy_;
    CTaskList& tasks_;
    CWindowListenerList& listeners_;
    ScriptChannels& channels_;
    CDirectDrawSurface* transitionFrom_;
    CDirectDrawSurface* transitionTo_;
    TransitionSet& transitionSet_;
    GamePlayScreens screens_;
    WeatherSet weather_;

    ScriptContext& context_;
    CScenePresenter scene_;
    CSceneTransitions sceneTransitions_;
    CSceneEffects sceneEffects_;
    WindowSettings settings_;
    CMessageWindow window_;
    CSelect select_;
    CClickWaitIcon waitIcon_;
    CPointerGlide glide_;
    CMesWinDraw mesWinDraw_;
    CScriptInterpreter interpreter_;
    BacklogStore backlog_;
    CDateScreen dateScreen_;
    CTrainingScreen trainingScreen_;
    CDirectDrawSurface composite_;
    CDirectDrawSurface fadeFrom_;
    const CDirectDrawSurface* shownScene_ = nullptr;

    int state_ = kIdle;
    bool textWait_ = false;
    int revealLeft_ = -1;
    bool nameWait_ = false;
    bool lineRead_ = false;
    Timer waitTimer_;
    Timer autoTimer_;
    bool advanceRequest_ = false;
    bool hideRequest_ = false;
    bool backlogRequest_ = false;
    int request_ = kNoRequest;
    bool requestPending_ = false;
    bool deferredConfig_ = false;
    bool skipping_ = false;
    bool readSkipMode_ = false;
    int hoverButton_ = 0;
    int highlightRow_ = -1;
    int rowStep_ = 0;
    bool redraw_ = false;
    bool voiceReplay_ = false;
    bool endRequest_ = false;
    bool titleRequest_ = false;
    bool hidden_ = false;
    bool showing_ = false;  // the fade back to the shown window runs
    bool sceneReplay_ = false;
    bool musicLowered_ = false;
    // A left click waiting to be matched against the window buttons.
    bool clickPending_ = false;
    int clickX_ = 0;
    int clickY_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    // The pointer moved since the rows last looked at it.
    bool pointerMoved_ = false;
    platform::Window* pointer_;
    // Where RunLines last stopped for its line bound, so each place is logged once.
    int boundLoggedLine_ = -1;
    bool initialised_ = false;
};
