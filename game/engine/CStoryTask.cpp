#include "game/engine/CStoryTask.h"

#include "game/base/CTimer.h"
#include "game/persist/SpeakerTable.h"
#include "game/persist/SystemData.h"
#include "game/persist/SystemWindowSettings.h"
#include "game/script/CGameState.h"

CStoryTask::CStoryTask(CGameState& state, SystemData& system, CDirectDrawManager& display,
                       CDirectDrawSurface& backBuffer, TransitionSet& transitions, int& effectBusy,
                       CTextRenderer& renderer, std::function<void()> onEnd)
    : state_(state), system_(system), backBuffer_(backBuffer), effectBusy_(effectBusy), onEnd_(std::move(onEnd)),
      context_(std::make_unique<ScriptContext>()), settings_(WindowSettingsOf(system)), scene_(state, display, *this),
      window_(state, display, scene_.Pool(), renderer), interpreter_(state, *this, window_),
      transitions_(transitions, state, display)
{
    window_.UseSettings(settings_);
    window_.UseSpeakerLookup([this](std::string_view name) { return FindSpeaker(system_, name); });
    name = "CStoryTask::Move";
    listenerName = "CStoryTask::EventProc";
    SetHandler(TASK_MOVE, &CStoryTask::Move);
    SetHandler(TASK_DRAW, &CStoryTask::Draw);
}

bool CStoryTask::IsEffectSkip() const
{
    return system_.effectSkip != 0;
}

void CStoryTask::MarkPictureSeen(uint32_t archivePosition)
{
    // The gallery keeps one flag per picture-archive entry; later entries have none.
    if (archivePosition < system_.seenPicture.size()) system_.seenPicture[archivePosition] = 1;
}

int CStoryTask::Start(CDirectDrawSurface* transitionFrom, CDirectDrawSurface* transitionTo)
{
    if (scene_.Init(transitionFrom, transitionTo) != 0) return 0;
    settings_ = WindowSettingsOf(system_);
    window_.Init();
    if (!interpreter_.StartStory(*context_, kFirstScript)) return 0;
    scene_.StartStory(*context_);
    window_.SetUpWindows(*context_);
    return 1;
}

void CStoryTask::Present(ScriptContext& context, const ScriptCommand& command)
{
    if (CScenePresenter::IsSceneCommand(command.id)) scene_.Present(context, command);
    if (CMessageWindow::IsWindowCommand(command.id)) {
        window_.Present(context, command);
        redraw_ = true;
    }
}

void CStoryTask::StartText()
{
    settings_ = WindowSettingsOf(system_);
    revealing_ = window_.StartPageReveal(*context_, true, false, CTimer::GetTime());
    if (!revealing_) window_.ShowWholePage(*context_, true, false);
    window_.ShowNamePlate(*context_, context_->Page(context_->CurrentWindowIndex()).Speaker());
    redraw_ = true;
}

void CStoryTask::Sound(ScriptContext&, const SoundRequest& request)
{
    if (!channels_ || request.channel < 0 || request.channel >= ScriptChannels::kCount) return;
    CSoundChannel& channel = channels_->Channel(request.channel);
    const std::string file(request.file);
    const int32_t groupVolume = channels_->GroupVolume(request.channel, volumes_ ? volumes_() : SoundVolumes{});
    const int loop = request.loop ? 1 : 0;
    switch (request.kind) {
    case SoundRequest::Kind::Load:
        channel.Stop();
        channel.Load(2, file);
        break;
    case SoundRequest::Kind::Play:
        if (channel.IsPlaying()) channel.Stop();
        if (request.fade != SoundFade::None) {
            channel.FadeIn(2, request.replayLoaded ? std::string() : file, loop, 0, request.fadeMs);
            break;
        }
        channel.SetVolumes(groupVolume);
        if (request.replayLoaded)
            channel.Replay(loop);
        else
            channel.LoadAndPlay(2, file, loop);
        break;
    case SoundRequest::Kind::Stop:
        if (request.fade != SoundFade::None) {
            channel.FadeOut(1, request.fadeMs);
            break;
        }
        channel.Stop();
        channel.SetVolumes(groupVolume);
        break;
    }
}

LRESULT CStoryTask::WndProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (waitingForClick_ && (message == WM_LBUTTONDOWN || (message == WM_KEYDOWN && wParam == VK_RETURN))) {
        // A click during the reveal shows the rest of the page; the next one goes on.
        if (revealing_) {
            revealing_ = false;
            window_.ShowWholePage(*context_, true, false);
            redraw_ = true;
        } else {
            waitingForClick_ = false;
        }
        return 1;
    }
    return 0;
}

bool CStoryTask::StartTransition(const TransitionRequest& request)
{
    if (!transitions_.Start(request, backBuffer_, signal_)) return false;
    // A pan ends with its last frame in the new scene's picture, which stays on the screen.
    if (request.scrollSource) shown_ = request.to;
    redraw_ = true;
    return true;
}

void CStoryTask::Move()
{
    if (channels_ && volumes_) channels_->UpdateDucking(volumes_());
    if (revealing_ && !signal_.ShouldWait()) {
        revealing_ = !window_.RevealStep(*context_, CTimer::GetTime());
        redraw_ = true;
    }
    if (signal_.ShouldWait() || waitingForClick_ || ended_) return;
    switch (interpreter_.RunLines(*context_)) {
    case ScriptResult::WAIT_CLICK:
        StartText();
        waitingForClick_ = true;
        break;
    case ScriptResult::WAIT_TIME:
        StartText();
        break;
    case ScriptResult::WINDOW_IMAGE:
    case ScriptResult::WINDOW_REDRAW:
        redraw_ = true;
        break;
    case ScriptResult::CHOICE:
    case ScriptResult::MASK_CHOICE:
        waitingForClick_ = true;
        break;
    case ScriptResult::END:
        ended_ = true;
        if (onEnd_) onEnd_();
        break;
    default:
        break;
    }
}

void CStoryTask::Draw()
{
    // While a transition runs it owns the screen; the scene is drawn again once it ends.
    if (signal_.IsWaiting() == 1) return;
    if (!redraw_ || !shown_ || !shown_->HasPixels()) return;
    redraw_ = false;
    backBuffer_.Blt(0, 0, shown_->GetWidth(), shown_->GetHeight(), shown_, 0, 0, 0);
    window_.DrawLayers(*context_, backBuffer_, true);
}
