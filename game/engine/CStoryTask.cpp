#include "game/engine/CStoryTask.h"

#include "game/persist/SystemData.h"
#include "game/script/CGameState.h"

CStoryTask::CStoryTask(CGameState& state, SystemData& system, CDirectDrawManager& display,
                       CDirectDrawSurface& backBuffer, TransitionSet& transitions, int& effectBusy,
                       std::function<void()> onEnd)
    : state_(state), system_(system), backBuffer_(backBuffer), effectBusy_(effectBusy), onEnd_(std::move(onEnd)),
      context_(std::make_unique<ScriptContext>()), scene_(state, display, *this), interpreter_(state, *this, *this),
      transitions_(transitions, state, display)
{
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
    if (!interpreter_.StartStory(*context_, kFirstScript)) return 0;
    scene_.StartStory(*context_);
    return 1;
}

void CStoryTask::Present(ScriptContext& context, const ScriptCommand& command)
{
    if (CScenePresenter::IsSceneCommand(command.id)) scene_.Present(context, command);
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
        waitingForClick_ = false;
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
    if (signal_.ShouldWait() || waitingForClick_ || ended_) return;
    switch (interpreter_.RunLines(*context_)) {
    case ScriptResult::WAIT_CLICK:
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
}
