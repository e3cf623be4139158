/*
 * Runs the story as a task. Move advances the interpreter each frame unless a transition signal, a
 * click wait or the end holds it. Draw copies the shown scene picture to the back buffer when a
 * redraw is pending. Begin starts a named story and Rebuild restores one from a loaded context;
 * both clear the end, title and wait state. The interpreter calls back into Present, Sound and
 * StartTransition, and EndStory finishes the task and then calls the end callback.
 */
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

int CStoryTask::Prepare(CDirectDrawSurface* transitionFrom, CDirectDrawSurface* transitionTo)
{
    // scene_.Init returns 0 on success, which is turned into 1 here.
    return scene_.Init(transitionFrom, transitionTo) == 0 ? 1 : 0;
}

int CStoryTask::Begin(const char* name)
{
    if (!interpreter_.StartStory(*context_, name)) return 0;
    scene_.StartStory(*context_);
    finished = 0;
    ended_ = false;
    titleRequest_ = false;
    waitingForClick_ = false;
    signal_.SetWaiting(0);
    return 1;
}

platform::SurfaceView CStoryTask::SceneView()
{
    // An empty view until a picture has been shown.
    return shown_ ? shown_->View() : platform::SurfaceView{};
}

void CStoryTask::Rebuild(ScriptContext& context)
{
    scene_.Rebuild(context);
    if (channels_) {
        for (int n = 0; n < ScriptChannels::kCount; ++n) {
            const size_t record = ScriptContext::ChannelOffset(n);
            // The name comes from a 32-character field of the saved record; an empty name leaves
            // the channel stopped.
            const std::string file(context.Text(record + script_layout::channel::fileName, 32));
            CSoundChannel& channel = channels_->Channel(n);
            channel.Stop();
            if (file.empty()) continue;
            // A channel saved for resuming plays again with its saved loop flag; otherwise its
            // file is only loaded.
            if (context.Int(record + script_layout::channel::resumeOnLoad))
                channel.LoadAndPlay(2, file, context.Int(record + script_layout::channel::loop) ? 1 : 0);
            else
                channel.Load(2, file);
        }
    }
    finished = 0;
    ended_ = false;
    titleRequest_ = false;
    // After a load the story waits for a click or Enter before running more lines, and redraw_
    // brings the restored scene back in the next Draw.
    waitingForClick_ = true;
    signal_.SetWaiting(0);
    redraw_ = true;
}

void CStoryTask::EndStory()
{
    // ended_ stops Move from running more lines in any frame before the task is removed.
    ended_ = true;
    finished = 1;
    RequestRemoval();
    if (onEnd_) onEnd_();
}

void CStoryTask::Present(ScriptContext& context, const ScriptCommand& command)
{
    if (CScenePresenter::IsSceneCommand(command.id)) scene_.Present(context, command);
    if (command.id == CommandId::TitleReturn) {
        // The ending flag goes to system data. Move ends the story after the current run of lines.
        system_.endingReached = 1;
        titleRequest_ = true;
    }
}

void CStoryTask::Sound(ScriptContext&, const SoundRequest& request)
{
    // Requests made before channels are attached, or for a channel outside 0 to kCount-1, are
    // dropped.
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
            // When replaying the loaded sound an empty file name is passed. The fade path skips
            // SetVolumes.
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
    // Only a left click or Enter during a wait releases it and returns 1; every other case returns
    // 0.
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
    // Ducking is updated every frame, even while the script is held.
    if (channels_ && volumes_) channels_->UpdateDucking(volumes_());
    if (signal_.ShouldWait() || waitingForClick_ || ended_) return;
    // A click, choice or mask-choice result holds the script until WndProc releases it. END
    // finishes the story at once.
    switch (interpreter_.RunLines(*context_)) {
    case ScriptResult::WAIT_CLICK:
    case ScriptResult::CHOICE:
    case ScriptResult::MASK_CHOICE:
        waitingForClick_ = true;
        break;
    case ScriptResult::END:
        EndStory();
        return;
    default:
        break;
    }
    // A title return met during these lines ends the story after them.
    if (titleRequest_) EndStory();
}

void CStoryTask::Draw()
{
    // While a transition runs it owns the screen; the scene is drawn again once it ends.
    if (signal_.IsWaiting() == 1) return;
    // redraw_ is cleared only when a picture with pixels is copied, so a request made before there
    // is one stays pending.
    if (!redraw_ || !shown_ || !shown_->HasPixels()) return;
    redraw_ = false;
    backBuffer_.Blt(0, 0, shown_->GetWidth(), shown_->GetHeight(), shown_, 0, 0, 0);
}
