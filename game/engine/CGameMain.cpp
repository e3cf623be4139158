/*
 * Runs the story during play as a task in the task list. Start or ResumeLoaded prepares the scene,
 * restores the window and sound from the script context through Rebuild, then Activate adds this
 * task and the message-window task to the list. Each frame Update handles input requests, timers
 * and the text reveal, and calls RunScript. The interpreter then calls back into Present, Sound,
 * StartTransition and StartEffect, and React turns its result into a page wait, a choice or the
 * story's end. Any wait on a transition, fade, movie or screen goes through signal_, whose wake
 * Update picks up; DrawFrame composes the scene and windows into composite_ and copies that to the
 * back buffer.
 */
#include "game/engine/CGameMain.h"

#include <string>

#include "game/base/CLog.h"
#include "game/base/CTaskList.h"
#include "game/base/CTimer.h"
#include "game/base/CWindowListenerList.h"
#include "game/effects/TransitionSet.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CDraw.h"
#include "game/persist/ReadPosition.h"
#include "game/persist/SpeakerTable.h"
#include "game/persist/SystemData.h"
#include "game/persist/SystemSoundVolumes.h"
#include "game/persist/SystemWindowSettings.h"
#include "game/script/CGameState.h"
#include "game/script/ChoiceTaking.h"
#include "game/script/ScriptContext.h"
#include "game/script/SoundCommands.h"
#include "game/script/WeatherChanges.h"
#include "game/script/WindowButtons.h"
#include "platform/AsciiCase.h"

using namespace script_layout;

namespace {
// Builds the environment shared by the date and training screens from the same parts this task is
// built on, so the screens draw on the same back buffer, cross-fade, renderer and script
// variables.
StoryScreenEnvironment StoryScreensOf(const GameMainParts& parts)
{
    return {parts.tasks, parts.listeners, parts.display, *parts.draw.GetBackBuffer(), parts.transitions.cross,
            parts.renderer, parts.state.Variables(), parts.effectBusy};
}
}  // namespace

// Every reference member is bound from `parts`, so each object in it must outlive this task. The
// weather works on the scene size of CScenePresenter, not on the window size.
CGameMain::CGameMain(const GameMainParts& parts)
    : gameState_(parts.state),
      system_(parts.system),
      readPosition_(parts.readPosition),
      display_(parts.display),
      draw_(parts.draw),
      backBuffer_(*parts.draw.GetBackBuffer()),
      effectBusy_(parts.effectBusy),
      tasks_(parts.tasks),
      listeners_(parts.listeners),
      channels_(parts.channels),
      transitionFrom_(parts.transitionFrom),
      transitionTo_(parts.transitionTo),
      transitionSet_(parts.transitions),
      weather_(parts.tasks, parts.display, parts.effectBusy, CScenePresenter::kWidth, CScenePresenter::kHeight),
      context_(parts.state.Context()),
      scene_(parts.state, parts.display, *this),
      sceneTransitions_(parts.transitions, parts.state, parts.display),
      sceneEffects_(parts.transitions, parts.state),
      window_(parts.state, parts.display, scene_.Pool(), parts.renderer),
      select_(parts.display),
      mesWinDraw_(*this, window_, select_, waitIcon_, *parts.draw.GetBackBuffer()),
      interpreter_(parts.state, *this, window_),
      dateScreen_(StoryScreensOf(parts)),
      trainingScreen_(StoryScreensOf(parts)),
      pointer_(parts.pointer)
{
    // The move handler is DrawFrame and the draw handler is Update; whatever order the task list
    // gives these two phases is the order of drawing and logic in a frame.
    name = "CGameMain::DrawFrame";
    listenerName = "CGameMain::EventProc";
    SetHandler(TASK_MOVE, &CGameMain::DrawFrame);
    SetHandler(TASK_DRAW, &CGameMain::Update);
    window_.UseSettings(settings_);
    window_.UseBacklog(&backlog_);
    // Name plates look their speaker up in the speaker table of the system data, through the
    // reference held here.
    window_.UseSpeakerLookup([this](std::string_view name) { return FindSpeaker(system_, name); });
}

CGameMain::~CGameMain() = default;

// Returns 0 on success or when already done, and 1 when the scene cannot start. A failure leaves
// initialised_ false, so the next Start or ResumeLoaded tries again. Surface creation is not
// checked here: a composite_ without pixels makes DrawFrame draw nothing, and HideWindow then
// hides with no fade.
int CGameMain::Init()
{
    if (initialised_) return 0;
    if (scene_.Init(transitionFrom_, transitionTo_) != 0) return 1;
    display_.CreateSurface(&composite_, CScenePresenter::kWidth, CScenePresenter::kHeight, CDirectDrawSurface::kSystemMemory);
    display_.CreateSurface(&fadeFrom_, CScenePresenter::kWidth, CScenePresenter::kHeight, CDirectDrawSurface::kSystemMemory);
    window_.Init();  // without the system window the text still shows, without panels
    initialised_ = true;
    return 0;
}

bool CGameMain::IsEffectSkip() const
{
    return system_.effectSkip != 0;
}

bool CGameMain::IsAutoMode() const
{
    return system_.autoAdvance != 0;
}

bool CGameMain::FramesShown() const
{
    return system_.windowShown != 0;
}

// A position past the end of the table is dropped, so an archive with more pictures than flags
// cannot write out of range.
void CGameMain::MarkPictureSeen(uint32_t archivePosition)
{
    // The gallery keeps one flag per picture-archive entry; later entries have none.
    if (archivePosition < system_.seenPicture.size()) system_.seenPicture[archivePosition] = 1;
}

SoundVolumes CGameMain::Volumes() const
{
    return SoundVolumesOf(system_);
}

void CGameMain::SyncSettings()
{
    settings_ = WindowSettingsOf(system_);
}

// Returns 1 when the story runs and 0 when Init or the interpreter fails; no task is added then.
// Rebuild leaves textWait_ true, so setting it to false must come after Rebuild.
int CGameMain::Start(std::string_view scriptName, bool sceneReplay)
{
    if (Init() != 0) return 0;
    SyncSettings();
    sceneReplay_ = sceneReplay;
    if (!interpreter_.StartStory(context_, scriptName)) return 0;
    weather_.StopAll();
    weather_.SetPaused(false);
    scene_.StartStory(context_);
    window_.SetUpWindows(context_);
    Rebuild();
    // A new story runs its first lines at once; only a loaded one waits for a click.
    textWait_ = false;
    Activate();
    return 1;
}

// Nothing here sets textWait_ again, so the flag stays true from Rebuild and a loaded game waits
// on its restored page for a click.
int CGameMain::ResumeLoaded()
{
    if (Init() != 0) return 0;
    weather_.StopAll();  // the save starts again only what was on in it
    scene_.Rebuild(context_);
    Rebuild();
    Activate();
    return 1;
}

// Clearing finished and removalPending lets a task that Stop marked earlier be added again for the
// next story.
void CGameMain::Activate()
{
    finished = 0;
    removalPending = 0;
    tasks_.Add(this, kPriority);
    listeners_.Register(this, 0);
    tasks_.Add(&mesWinDraw_, kMesWinDrawPriority);
    mesWinDraw_.Enable(true);
}

// Restores the per-story state from the script context after a start or load and clears every
// input, timer and mode flag. Skip mode is switched off, so the frame rate goes back to normal if
// it was raised.
void CGameMain::Rebuild()
{
    SyncSettings();
    window_.Rebuild(context_);
    const int32_t choiceMode = context_.Int(script_layout::choiceMode.offset);
    // The page of a save made during a text choice holds the captions already.
    if (choiceMode == 1) select_.PlaceRows(context_);
    if (choiceMode == 2) select_.RegisterMaskChoices(context_);
    // Each channel record named in the context is reloaded. One marked resumeOnLoad plays again
    // with its saved loop flag; any other is only loaded, so a later Play with replayLoaded can
    // start it without the file being named again.
    for (int i = 0; i < ScriptChannels::kCount; ++i) {
        const size_t record = ScriptContext::ChannelOffset(i);
        const std::string name(context_.Text(record + channel::fileName, kNameSize));
        if (name.empty()) continue;
        CSoundChannel& channel = channels_.Channel(i);
        if (context_.Int(record + channel::resumeOnLoad))
            channel.LoadAndPlay(2, name, context_.Int(record + channel::loop));
        else
            channel.Load(2, name);
    }
    channels_.ApplyVolumes(Volumes());
    musicLowered_ = false;

    state_ = kIdle;
    textWait_ = true;
    revealLeft_ = -1;
    nameWait_ = false;
    waitTimer_ = {};
    autoTimer_ = {};
    advanceRequest_ = hideRequest_ = backlogRequest_ = false;
    request_ = kNoRequest;
    requestPending_ = deferredConfig_ = false;
    if (skipping_) draw_.SetFrameRate(kNormalFrameRate);
    skipping_ = readSkipMode_ = false;
    hoverButton_ = 0;
    highlightRow_ = -1;
    rowStep_ = 0;
    pointerMoved_ = true;
    voiceReplay_ = endRequest_ = titleRequest_ = false;
    hidden_ = showing_ = false;
    clickPending_ = false;
    boundLoggedLine_ = -1;
    redraw_ = true;
}

// A task that Stop has marked finished but the list has not yet removed already counts as not
// running.
int CGameMain::IsRunning() const
{
    return tasks_.Contains(this) && !finished ? 1 : 0;
}

// Returns 0 while a transition, fade, movie or screen holds signal_ and while the backlog has
// suspended the task.
int CGameMain::IsInteractive() const
{
    return IsRunning() && signal_.IsWaiting() != 1 && !suspended ? 1 : 0;
}

bool CGameMain::IsWindowSettled() const
{
    return IsInteractive() && state_ == kIdle && !hidden_ && revealLeft_ < 0 &&
           context_.Int(script_layout::choiceMode.offset) == 0;
}

// The logic task, the message-window task and the weather all pause together, so nothing moves
// under the backlog.
void CGameMain::PauseForBacklog(bool paused)
{
    suspended = paused ? 1 : 0;
    disabled = paused ? 1 : 0;
    mesWinDraw_.suspended = paused ? 1 : 0;
    weather_.SetPaused(paused);
}

int32_t CGameMain::VoiceVolume() const
{
    return channels_.GroupVolume(ScriptChannels::kFirstVoice, Volumes());
}

void CGameMain::Request(int code)
{
    request_ = code;
    requestPending_ = true;
}

// readSkipMode_ becomes true only when skip is off at the time of the call. In that mode
// ApplyReadStatusRules stops at unread pages and starts skipping again on read ones. The toggle
// itself waits for the next Update.
void CGameMain::ToggleMessageSkip()
{
    if (!IsRunning()) return;
    readSkipMode_ = !skipping_;
    Request(kToggleSkip);
}

// `confirm` is asked only while the story runs; the title request is carried out in the next
// Update, after any pending wait ends.
void CGameMain::AskReturnToTitle(const std::function<bool()>& confirm)
{
    if (!IsRunning() || !confirm()) return;
    titleRequest_ = true;
}

void CGameMain::RefreshWindow()
{
    if (!IsRunning()) return;
    SyncSettings();
    window_.Rebuild(context_);
    redraw_ = true;
}

// Does nothing unless a voice replay request started the voices, so voices the script plays are
// not cut off here.
void CGameMain::EndVoiceReplay()
{
    if (!voiceReplay_) return;
    for (int i = ScriptChannels::kFirstVoice; i < ScriptChannels::kCount; ++i)
        if (channels_.Channel(i).IsPlaying()) channels_.Channel(i).Stop();
    voiceReplay_ = false;
}

// Both tasks are only marked finished and then removed through the task list, not deleted here.
// The frame rate is restored because skip mode raises it.
void CGameMain::Stop()
{
    dateScreen_.Leave();
    trainingScreen_.Leave();
    channels_.ReleaseAll();
    weather_.StopAll();
    mesWinDraw_.Enable(false);
    mesWinDraw_.suspended = 0;
    if (skipping_) draw_.SetFrameRate(kNormalFrameRate);
    skipping_ = false;
    if (tasks_.Contains(&mesWinDraw_)) mesWinDraw_.finished = 1;
    if (tasks_.Contains(this)) finished = 1;
    RequestRemoval();
}

// ---------------------------------------------------------------------------------------
// Presentation of the interpreted lines

void CGameMain::Present(ScriptContext& context, const ScriptCommand& command)
{
    // Scene and message-window commands go to their owners first; the switch below handles only
    // the commands left over.
    if (CScenePresenter::IsSceneCommand(command.id)) {
        scene_.Present(context, command);
        return;
    }
    if (CMessageWindow::IsWindowCommand(command.id)) {
        window_.Present(context, command);
        redraw_ = true;
        return;
    }
    switch (command.id) {
    case CommandId::TW:
        // Skip mode and an empty argument leave no timer. A resolved value of zero or less starts
        // a 0 ms timer, which Update finds run out in its next check.
        if (!skipping_ && command.HasArg(0) && !command.Arg(0).empty()) {
            const int32_t ms = gameState_.ResolveValue(command.Arg(0));
            waitTimer_.Begin(CTimer::GetTime(), ms > 0 ? uint32_t(ms) : 0u);
        }
        break;
    case CommandId::SystemIcon:
        // Any argument other than "ON", in any case, turns the icon off.
        context.SetInt(systemIconOn.offset, platform::EqualsIgnoreAsciiCase(command.Arg(0), "ON") ? 1 : 0);
        redraw_ = true;
        break;
    case CommandId::SltRun:
        // A choice always stops skip and auto mode, so the script waits on the player.
        if (skipping_) StopSkip();
        SetAutoMode(false);
        select_.LayoutChoices(context, window_);
        if (system_.choiceMouseFollow) StartPointerGlide();
        break;
    case CommandId::SltMaskSet:
        select_.LoadMask(command.Arg(0));
        break;
    case CommandId::SltMaskRun:
        if (skipping_) StopSkip();
        SetAutoMode(false);
        select_.RegisterMaskChoices(context);
        break;
    // Marks the ending reached in the system data; the return itself waits for the next Update.
    case CommandId::TitleReturn:
        system_.endingReached = 1;
        titleRequest_ = true;
        break;
    case CommandId::Date:
    case CommandId::PlayStart:
    case CommandId::PlayEnd:
        OpenStoryScreen(command);
        break;
    case CommandId::MoviePlay:
        // The wait starts only when the callback reports that a movie plays, so a skipped or
        // missing movie lets the script go on at once.
        if (screens_.playMovie && screens_.playMovie(command.Arg(0), signal_)) {
            signal_.SetWaiting(1);
            state_ = kWaitingForTask;
        }
        break;
    default:
        break;
    }
}

void CGameMain::Sound(ScriptContext&, const SoundRequest& request)
{
    // Channel numbers outside the eight script channels are ignored.
    if (request.channel < 0 || request.channel >= ScriptChannels::kCount) return;
    CSoundChannel& channel = channels_.Channel(request.channel);
    const std::string file(request.file);
    const int32_t groupVolume = channels_.GroupVolume(request.channel, Volumes());
    const int loop = request.loop ? 1 : 0;
    // FADES: the script waits until the fade ends (never in skip mode).
    const bool wait = request.fade == SoundFade::FadeAndWait && !skipping_;
    switch (request.kind) {
    // Load and an unfaded Play or Stop return at once. Only the fade paths break out to the wait
    // check below.
    case SoundRequest::Kind::Load:
        channel.Stop();
        channel.Load(2, file);
        return;
    case SoundRequest::Kind::Play:
        if (channel.IsPlaying()) channel.Stop();
        if (request.fade != SoundFade::None) {
            // With replayLoaded the name is left empty so the fade starts from the file already
            // loaded on the channel.
            channel.FadeIn(2, request.replayLoaded ? std::string() : file, loop, wait ? 1 : 0, request.fadeMs);
            break;
        }
        channel.SetVolumes(groupVolume);
        if (request.replayLoaded)
            channel.Replay(loop);
        else
            channel.LoadAndPlay(2, file, loop);
        return;
    case SoundRequest::Kind::Stop:
        if (request.fade != SoundFade::None) {
            channel.FadeOut(wait ? 1 : 0, request.fadeMs);
            break;
        }
        channel.Stop();
        channel.SetVolumes(groupVolume);
        return;
    }
    // A fade that ran out at once (the volume was already at the floor) has nothing to wait for.
    if (wait && channel.IsFading()) {
        channel.GetSignal().SetLink(&signal_);
        signal_.SetWaiting(1);
        state_ = kWaitingForTask;
    }
}

void CGameMain::ChangeWeather(const WeatherChange& change)
{
    ApplyWeatherChange(weather_, change, backBuffer_);
}

CDirectDrawSurface& CGameMain::TransitionScreen()
{
    // With the window kept on the screen a transition or effect draws into the composite
    // picture, which the message-window task copies out with the windows over it.
    const bool keepWindow = context_.Int(windowDisplayOn.offset) && composite_.HasPixels() && !hidden_;
    return keepWindow ? composite_ : backBuffer_;
}

// Returns false when the transition cannot start; the script then runs on without waiting.
bool CGameMain::StartTransition(const TransitionRequest& request)
{
    if (!sceneTransitions_.Start(request, TransitionScreen(), signal_)) return false;
    state_ = kWaitingForTask;
    // A pan ends with its last frame in the new scene's picture, which stays on the screen.
    if (request.scrollSource) shownScene_ = request.to;
    redraw_ = true;
    return true;
}

// Like StartTransition, but the scene picture shown on the screen stays as it was.
bool CGameMain::StartEffect(const EffectRequest& request)
{
    if (!sceneEffects_.Start(request, TransitionScreen(), signal_)) return false;
    state_ = kWaitingForTask;
    redraw_ = true;
    return true;
}

// ---------------------------------------------------------------------------------------
// Logic handler

void CGameMain::Update()
{
    // A wake from the linked signal ends any wait. After a window fade, showing_ decides the
    // result: HideWindow clears it, so hidden_ becomes true; ShowWindowAgain sets it, so hidden_
    // becomes false and the message-window task draws again.
    const uint32_t now = CTimer::GetTime();
    if (signal_.IsWake() == 1) {
        signal_.SetWake(0);
        signal_.SetWaiting(0);
        if (state_ == kWindowFading) {
            hidden_ = !showing_;
            if (showing_) mesWinDraw_.Enable(true);
            showing_ = false;
        }
        state_ = kIdle;
        redraw_ = true;
        mesWinDraw_.suspended = 0;
        weather_.SetPaused(false);
    }
    if (signal_.IsWaiting() == 1) return;

    // Requests run in a fixed order, each ending the frame: story end, title return, then one
    // pending request.
    if (endRequest_) {
        EndStory();
        return;
    }
    if (titleRequest_) {
        titleRequest_ = false;
        Stop();
        // The title return falls back through backToTitle, returnToTitle and endGame; with none of
        // them set the task only stops.
        if (screens_.backToTitle)
            screens_.backToTitle();
        else if (screens_.returnToTitle)
            screens_.returnToTitle();
        else if (screens_.endGame)
            screens_.endGame();
        return;
    }
    if (RunPendingRequests()) return;
    if (backlogRequest_) {
        backlogRequest_ = false;
        if (!hidden_ && screens_.openBacklog) screens_.openBacklog();
    }
    UpdateDucking();

    // While the window is hidden, any click or hide request only shows it again. The click is
    // consumed and neither advances the text nor presses a button.
    if (hidden_) {
        if (advanceRequest_ || hideRequest_) {
            advanceRequest_ = hideRequest_ = false;
            clickPending_ = false;
            ShowWindowAgain();
        }
        return;
    }

    if (advanceRequest_) {
        advanceRequest_ = false;
        const bool click = clickPending_;
        clickPending_ = false;
        // A click hits the window buttons first, except in skip mode. The save and load buttons
        // open the in-game save screen; any other button code is used directly as a request code.
        if (click && !skipping_) {
            const int button = UsableButtonAt(clickX_, clickY_);
            if (button == kButtonSave || button == kButtonLoad) {
                OpenSaveScreen(button == kButtonLoad);
                return;
            }
            if (button != kButtonNone) {
                Request(button);
                return;
            }
        }
        // While the script's system lock is on, clicks do not advance. The first click finishes a
        // running reveal, and the next one ends the page wait and stops the page's voices.
        if (!context_.Int(sysLockOn.offset)) {
            if (textWait_ && revealLeft_ > 0) {
                revealLeft_ = 0;
            } else if (textWait_) {
                textWait_ = false;
                StopVoices();
                waitIcon_.Stop();
            }
            const int32_t choiceMode = context_.Int(script_layout::choiceMode.offset);
            if (choiceMode == 1 && highlightRow_ >= 0) {
                if (TakeTextChoice(context_, gameState_, window_, select_, highlightRow_)) EndChoice();
                return;
            }
            if (choiceMode == 2) {
                // A key takes the place under the pointer.
                if (TakeMaskChoice(context_, gameState_, select_, click ? clickX_ : mouseX_, click ? clickY_ : mouseY_))
                    EndChoice();
                return;
            }
        }
    }
    if (hideRequest_) {
        hideRequest_ = false;
        if (!skipping_) Request(kHideWindow);
    }
    if (context_.Int(script_layout::choiceMode.offset) == 1) NavigateChoices(now);

    // When a TW or name timer runs out, the page wait ends too, so the script continues this
    // frame.
    if (waitTimer_.RunOut(now)) {
        waitTimer_.running = false;
        textWait_ = false;
    }

    if (!textWait_ && !waitTimer_.running && context_.Int(script_layout::choiceMode.offset) == 0) {
        RunScript();
        return;
    }

    // The auto timer only raises an advance request, which the next Update carries out like a
    // click.
    if (autoTimer_.RunOut(now) && IsAutoMode() && revealLeft_ < 0) {
        autoTimer_.running = false;
        advanceRequest_ = true;
    }

    // In skip mode a running reveal is cut short at once, and a fully shown waiting page is
    // advanced.
    if (skipping_) {
        if (revealLeft_ > 0) revealLeft_ = 0;
        else if (revealLeft_ < 0 && textWait_) advanceRequest_ = true;
    }

    // revealLeft_ above zero means the reveal runs, zero means it has just ended, and -1 means the
    // whole page is shown. The zero case falls through to the block below once and then sets -1.
    if (revealLeft_ > 0) {
        if (window_.RevealStep(context_, now)) revealLeft_ = 0;
        redraw_ = true;
        return;
    }

    const bool choiceShown = context_.Int(script_layout::choiceMode.offset) != 0;
    if (revealLeft_ < 0) {
        if (autoTimer_.running) return;
        // A page whose voice still plays waits for its end, then the voice delay.
        if (IsAutoMode() && textWait_ && !waitTimer_.running && !choiceShown && !AnyVoicePlaying())
            autoTimer_.Begin(now, uint32_t(system_.autoSpeedVoice) * 500u + 500u);
        return;
    }

    // The reveal has just ended.
    window_.ShowWholePage(context_, true, lineRead_);
    redraw_ = true;
    if (skipping_) advanceRequest_ = true;
    autoTimer_.running = false;
    if (IsAutoMode() && !waitTimer_.running && !choiceShown && !AnyVoicePlaying())
        autoTimer_.Begin(now, uint32_t(system_.autoSpeedNoVoice) * 500u + 500u);
    // A name wait gets a 1 ms timer, so the script goes on in the next frame without a click or
    // wait icon.
    if (nameWait_) {
        waitTimer_.Begin(now, 1);
    } else if (textWait_ && !choiceShown && !waitTimer_.running) {
        waitIcon_.Start();
    }
    revealLeft_ = -1;
}

void CGameMain::RunScript()
{
    SyncSettings();  // the options may have changed while the page waited
    // The starting line is kept for the log below. boundLoggedLine_ makes the message appear once
    // per starting line until Rebuild resets it to -1.
    const int line = context_.LineIndex();
    const ScriptResult result = interpreter_.RunLines(context_);
    if (result == ScriptResult::NONE) {
        // The script ran its bound of lines without waiting: the frame ends here so the
        // window keeps answering, and the run goes on in the next frame.
        if (boundLoggedLine_ != line) {
            boundLoggedLine_ = line;
            g_errorLog.Format("CGameMain: %d lines without a wait from line %d of %.*s",
                              CScriptInterpreter::kMaxLinesPerRun, line,
                              static_cast<int>(context_.ScriptName().size()), context_.ScriptName().data());
        }
        return;
    }
    React(result);
    // The name plate follows the speaker of the current window's page after each run.
    const std::string speaker(context_.Page(context_.CurrentWindowIndex()).Speaker());
    window_.ShowNamePlate(context_, speaker);
    // In skip mode a page is shown once, complete, in the next frame.
    if (!(skipping_ && textWait_)) redraw_ = true;
}

void CGameMain::React(ScriptResult result)
{
    const uint32_t now = CTimer::GetTime();
    // Only results that stop on a page or a choice check the read status; a name stop keeps the
    // lineRead_ set by its own branch below.
    switch (result) {
    case ScriptResult::WAIT_CLICK:
    case ScriptResult::WAIT_TIME:
    case ScriptResult::CHOICE:
        ApplyReadStatusRules(result);
        break;
    default:
        break;
    }
    switch (result) {
    case ScriptResult::WAIT_CLICK:
    case ScriptResult::WAIT_TIME:
    case ScriptResult::NAME: {
        textWait_ = true;
        nameWait_ = result == ScriptResult::NAME;
        if (nameWait_) lineRead_ = readPosition_.IsTextRead() != 0;
        const bool waiting = window_.StartPageReveal(context_, true, lineRead_, now);
        // A choice hid the layer while its rows were shown.
        if (!nameWait_) window_.SetTextLayerShown(context_, true);
        // A reveal starts only when the window has text to reveal and a text speed is set;
        // otherwise zero sends the next Update straight to the end-of-reveal block.
        revealLeft_ = waiting && settings_.textSpeed != 0 ? 8 : 0;
        autoTimer_.Begin(now, 1000);
        break;
    }
    // The text layer is hidden while the rows show. Choice mode is set only when the script
    // counted at least one row; otherwise Update runs the script on.
    case ScriptResult::CHOICE:
        window_.StartPageReveal(context_, false, false, now);
        window_.SetTextLayerShown(context_, false);
        if (context_.Int(choiceCount.offset) > 0) context_.SetInt(script_layout::choiceMode.offset, 1);
        highlightRow_ = -1;
        break;
    case ScriptResult::MASK_CHOICE:
        if (context_.Int(maskChoiceCount.offset) > 0) context_.SetInt(script_layout::choiceMode.offset, 2);
        break;
    // The end is carried out by EndStory in the next Update, after any wait.
    case ScriptResult::END:
        endRequest_ = true;
        break;
    default:
        break;
    }
}

// Sets lineRead_ for the page just reached. In read-skip mode an unread page stops skipping and
// plays the voices that were skipped, and a read page other than a choice starts skipping again.
// Otherwise skip stops at an unread page unless skipUnread is set, but in auto mode it goes on
// with the voices played.
void CGameMain::ApplyReadStatusRules(ScriptResult result)
{
    lineRead_ = readPosition_.IsTextRead() != 0;
    if (readSkipMode_) {
        if (skipping_ && !lineRead_) {
            StopSkip();
            PlayPageVoices();
        } else if (!skipping_ && lineRead_ && result != ScriptResult::CHOICE) {
            Request(kToggleSkip);
        }
        return;
    }
    if (skipping_ && !lineRead_ && !system_.skipUnread) {
        if (!IsAutoMode()) StopSkip();
        PlayPageVoices();
    }
}

// A deferred config opens first. Returns true only when a request ran, so Update ends that frame
// right after it.
bool CGameMain::RunPendingRequests()
{
    if (deferredConfig_) {
        deferredConfig_ = false;
        if (screens_.openConfig) screens_.openConfig(1);
    }
    if (!requestPending_) return false;
    const int code = request_;
    request_ = kNoRequest;
    requestPending_ = false;
    RunRequest(code);
    return true;
}

void CGameMain::RunRequest(int code)
{
    switch (code) {
    case kConfigPage1: case kConfigPage2: case kConfigPage3: case kConfigPage4: {
        // The request code itself indexes this table, so the config codes must lie within its five
        // entries. Code 3 opens page 4 and code 4 opens page 3.
        static constexpr int kPages[] = {0, 1, 2, 4, 3};
        if (screens_.openConfig) screens_.openConfig(kPages[code]);
        break;
    }
    case kBacklog:
        if (screens_.openBacklog) screens_.openBacklog();
        break;
    case kToggleAuto:
        SetAutoMode(!IsAutoMode());
        break;
    // Only sets a flag; RunPendingRequests opens the config at the start of the next Update.
    case kConfigNextTurn:
        deferredConfig_ = true;
        break;
    // Save and load are refused while a scene is replayed.
    case kSave:
        if (!sceneReplay_ && screens_.openSave) screens_.openSave();
        break;
    case kLoad:
        if (!sceneReplay_ && screens_.openLoad) screens_.openLoad();
        break;
    // Skip can always be stopped, but it starts only when no choice is shown.
    case kToggleSkip:
        if (skipping_)
            StopSkip();
        else if (context_.Int(script_layout::choiceMode.offset) == 0)
            StartSkip();
        break;
    // voiceReplay_ lets EndVoiceReplay stop exactly these voices later.
    case kVoiceReplay:
        StopVoices();
        PlayPageVoices();
        voiceReplay_ = true;
        break;
    case kHideWindow:
        HideWindow();
        break;
    default:
        break;
    }
}

// The wait starts only when the host's callback opened a screen; that screen then wakes signal_
// when it closes.
void CGameMain::OpenSaveScreen(bool load)
{
    if (sceneReplay_ || !screens_.openSaveScreen || !screens_.openSaveScreen(load, signal_)) return;
    WaitForScreen();
}

void CGameMain::WaitForScreen()
{
    signal_.SetWaiting(1);
    state_ = kWaitingForTask;
    // The screen covers the game: the window, its click-wait icon and the weather stay off it.
    mesWinDraw_.suspended = 1;
    weather_.SetPaused(true);
}

// The Date argument "W", in any case, selects one form of the date screen. The other commands open
// the training screen at its start or end, from the current pointer position.
void CGameMain::OpenStoryScreen(const ScriptCommand& command)
{
    // The screens fade in no time and do not linger while effects are skipped.
    const bool skipEffects = IsEffectSkip() || skipping_;
    bool opened = false;
    if (command.id == CommandId::Date) {
        opened = dateScreen_.Open(platform::EqualsIgnoreAsciiCase(command.Arg(0), "W"), skipEffects, signal_);
    } else {
        // The player chooses on this screen: neither auto mode nor skip mode goes past it.
        SetAutoMode(false);
        if (skipping_) StopSkip();
        opened = trainingScreen_.Open(command.id == CommandId::PlayEnd, skipEffects, signal_, mouseX_, mouseY_);
    }
    if (opened) WaitForScreen();
}

// The raised frame rate is what makes skipping fast; every path that ends skipping restores
// kNormalFrameRate.
void CGameMain::StartSkip()
{
    skipping_ = true;
    draw_.SetFrameRate(kSkipFrameRate);
    redraw_ = true;
}

void CGameMain::StopSkip()
{
    skipping_ = false;
    draw_.SetFrameRate(kNormalFrameRate);
    redraw_ = true;
}

// Auto mode lives in the system data, so switching it also changes the saved setting. Switching it
// off cancels any running auto timer.
void CGameMain::SetAutoMode(bool on)
{
    if (IsAutoMode() == on) return;
    system_.autoAdvance = on ? 1 : 0;
    if (!on) autoTimer_.running = false;
    redraw_ = true;
}

void CGameMain::StopVoices()
{
    for (int i = ScriptChannels::kFirstVoice; i < ScriptChannels::kCount; ++i) channels_.Channel(i).Stop();
}

bool CGameMain::AnyVoicePlaying()
{
    for (int i = ScriptChannels::kFirstVoice; i < ScriptChannels::kCount; ++i)
        if (channels_.Channel(i).IsPlaying()) return true;
    return false;
}

// A page holds one voice name per voice channel, in channel order from kFirstVoice. Empty slots
// are skipped and each voice plays once at the voice group volume.
void CGameMain::PlayPageVoices()
{
    const size_t page = ScriptContext::PageOffset(context_.CurrentWindowIndex());
    const int32_t volume = channels_.GroupVolume(ScriptChannels::kFirstVoice, Volumes());
    for (int i = 0; i < ScriptChannels::kCount - ScriptChannels::kFirstVoice; ++i) {
        const std::string name(context_.Text(page + page::voiceNames + size_t(i) * kNameSize, kNameSize));
        if (name.empty()) continue;
        CSoundChannel& channel = channels_.Channel(ScriptChannels::kFirstVoice + i);
        channel.SetVolumes(volume);
        channel.LoadAndPlay(2, name, 0);
    }
}

void CGameMain::UpdateDucking()
{
    channels_.UpdateDucking(Volumes());
}

// ---------------------------------------------------------------------------------------
// Hiding the window

void CGameMain::ComposeScreen(CDirectDrawSurface& target, bool withWindows)
{
    if (shownScene_ && shownScene_->HasPixels())
        target.Blt(0, 0, shownScene_->GetWidth(), shownScene_->GetHeight(), shownScene_, 0, 0, 0);
    if (!withWindows) return;
    window_.DrawLayers(context_, target, FramesShown());
    if (context_.Int(script_layout::choiceMode.offset) == 1)
        select_.DrawRows(context_, target, window_.SystemWindow(), highlightRow_, window_.Renderer(), settings_);
    if (context_.Int(systemIconOn.offset) && system_.option40085) {
        WindowButtonLooks looks;
        looks.hovered = hoverButton_;
        looks.autoOn = IsAutoMode();
        looks.skipping = skipping_;
        DrawWindowButtons(target, window_.SystemWindow(), looks);
    }
}

// fadeFrom_ takes the screen with windows and composite_ the scene alone. Without pixels in
// either, the window is hidden at once with no fade and no wait.
void CGameMain::HideWindow()
{
    ComposeScreen(fadeFrom_, true);
    ComposeScreen(composite_, false);
    mesWinDraw_.Enable(false);
    waitIcon_.Stop();
    showing_ = false;
    if (!fadeFrom_.HasPixels() || !composite_.HasPixels()) {
        hidden_ = true;
        return;
    }
    // The composite fades from the screen with the windows to the scene alone.
    transitionSet_.cross.Start(kHideFadeMs, &composite_, &fadeFrom_, shownScene_, 1);
    transitionSet_.cross.signal.SetLink(&signal_);
    signal_.SetWaiting(1);
    state_ = kWindowFading;
}

// Without a shown scene or a composed picture the window returns at once; otherwise the cross-fade
// runs the other way and the wake in Update ends it.
void CGameMain::ShowWindowAgain()
{
    ComposeScreen(fadeFrom_, true);
    showing_ = true;
    if (!fadeFrom_.HasPixels() || !shownScene_) {
        hidden_ = false;
        showing_ = false;
        mesWinDraw_.Enable(true);
        redraw_ = true;
        return;
    }
    transitionSet_.cross.Start(kHideFadeMs, &composite_, shownScene_, &fadeFrom_, 1);
    transitionSet_.cross.signal.SetLink(&signal_);
    signal_.SetWaiting(1);
    state_ = kWindowFading;
}

// ---------------------------------------------------------------------------------------
// Choices

void CGameMain::StartPointerGlide()
{
    // The glide starts only when there is a selectable row and a pointer to move.
    const auto row = select_.RowRect(select_.FirstSelectableRow());
    if (pointer_ && row) glide_.Start(*pointer_, *row, CTimer::GetTime());
}

void CGameMain::NavigateChoices(uint32_t now)
{
    if (pointer_) glide_.Step(*pointer_, now);
    // rowStep_ comes from keys and is consumed here. The pointer follows the chosen row, and
    // mouseX_ and mouseY_ change only when moving it succeeds.
    if (rowStep_ != 0) {
        const int row = select_.StepRow(highlightRow_, rowStep_);
        rowStep_ = 0;
        if (row >= 0 && row != highlightRow_) {
            highlightRow_ = row;
            redraw_ = true;
        }
        // The pointer goes onto the row the keys chose.
        if (const auto rect = select_.RowRect(row); rect && pointer_) {
            int x = 0, y = 0;
            CPointerGlide::KeySpot(*rect, x, y);
            if (pointer_->SetPointerPosition(x, y)) mouseX_ = x, mouseY_ = y;
        }
    }
    // Only a moving pointer takes the highlight, so a row the keys chose keeps it where the
    // desktop leaves the pointer in place.
    if (pointerMoved_) {
        pointerMoved_ = false;
        const int hit = select_.HitRow(mouseX_, mouseY_);
        if (hit >= 0 && hit != highlightRow_) {
            highlightRow_ = hit;
            redraw_ = true;
        }
    }
    if (highlightRow_ >= 0) {
        // The highlight is placed at the top-left corner of the highlighted row.
        if (auto rect = select_.RowRect(highlightRow_)) window_.ShowHighlight(context_, true, rect->left, rect->top);
    } else {
        window_.ShowHighlight(context_, false);
    }
}

void CGameMain::EndChoice()
{
    highlightRow_ = -1;
    select_.Clear();
    redraw_ = true;
}

// Sound is released and the scene reset before Stop. Unlike the title request, the fallback starts
// at returnToTitle, so a title-return request ends up in the title's story-end handling.
void CGameMain::EndStory()
{
    endRequest_ = false;
    channels_.ReleaseAll();
    scene_.StartStory(context_);
    context_.SetInt(script_layout::choiceMode.offset, 0);
    Stop();
    if (screens_.returnToTitle)
        screens_.returnToTitle();
    else if (screens_.endGame)
        screens_.endGame();
}

// ---------------------------------------------------------------------------------------
// Drawing handler

void CGameMain::DrawFrame()
{
    // During a window fade the fading composite is copied each frame; any other wait leaves the
    // back buffer to whatever holds signal_.
    if (signal_.IsWaiting() == 1) {
        if (state_ == kWindowFading && composite_.HasPixels())
            backBuffer_.Blt(0, 0, composite_.GetWidth(), composite_.GetHeight(), &composite_, 0, 0, 0);
        return;
    }
    if (!composite_.HasPixels()) return;
    // Without a redraw and without weather the back buffer keeps the previous frame and nothing is
    // copied.
    if (redraw_ && !hidden_) {
        redraw_ = false;
        ComposeScreen(composite_, true);
    } else if (!weather_.AnyRunning()) {
        return;
    }
    // With weather on the screen is laid again every frame for the particles to fall over.
    backBuffer_.Blt(0, 0, composite_.GetWidth(), composite_.GetHeight(), &composite_, 0, 0, 0);
}
