/*
 * Loads a named sound from the bound archive into the channel's buffer through the sound manager,
 * then plays, pauses, stops or fades it. A fade starts in StartFade, which registers the channel
 * as a window listener and adds it to the task list. Each frame, Move turns the elapsed time into
 * a volume between kFadeFloor and the target volume_. Finish or EndFade end the fade and request
 * the task's removal. Bind and SetArchive must come before Load, or no buffer is created. Each
 * fade first resets volume_ from configuredVolume_.
 */
#include "game/sound/CSoundChannel.h"

#include <algorithm>
#include <vector>

#include "game/base/CTaskList.h"
#include "game/base/CTimer.h"
#include "game/base/CWindowListenerList.h"
#include "game/resources/CArchive.h"
#include "game/sound/CSoundManager.h"

namespace {
// No sound file comes near this; a corrupt size must not drive the allocation.
constexpr uint32_t kMaxSoundBytes = 256u << 20;
}

CSoundChannel::CSoundChannel()
{
    name = "CSoundChannel::Move";
    listenerName = "CSoundChannel::EventProc";
    SetHandler(TASK_MOVE, &CSoundChannel::Move);
}

void CSoundChannel::Bind(CSoundManager& manager, CTaskList& tasks, CWindowListenerList& listeners)
{
    manager_ = &manager;
    tasks_ = &tasks;
    listeners_ = &listeners;
}

void CSoundChannel::Load(int flags, const std::string& soundName)
{
    // A running fade is ended before the buffer is replaced. Its target volume is put back
    // afterwards, because the fade may have left the buffer anywhere between the floor and the
    // target.
    const bool wasFading = EndFade();
    // Names are cut to kNameSize - 1, which is 259 characters.
    name_ = soundName.substr(0, kNameSize - 1);
    createFlags_ = flags;
    uint32_t size = 0;
    // Only sizes from 1 byte to 256 MiB are read. Any other size, or a missing archive or manager,
    // leaves buffer_ as it was, although name_ has already changed.
    if (archive_ && manager_ && archive_->GetSize(name_.c_str(), &size) && size > 0 && size <= kMaxSoundBytes) {
        std::vector<uint8_t> data(size);
        if (archive_->Read(name_.c_str(), data.data())) manager_->CreateBuffer(&buffer_, data.data(), data.size(), flags);
    }
    if (wasFading) buffer_.SetVolume(volume_);
}

int CSoundChannel::LoadAndPlay(int flags, const std::string& soundName, int loop)
{
    Load(flags, soundName);
    if (!buffer_.HasDeviceBuffer()) return -2;
    // Any loop value other than 1 plays once. Replay, by contrast, stores its value unchanged.
    loop_ = loop == 1 ? 1 : 0;
    return buffer_.Play(loop_) == 0 ? 0 : -3;
}

int CSoundChannel::Replay(int loop)
{
    loop_ = loop;
    return buffer_.Play(loop) == 0 ? 0 : -1;
}

void CSoundChannel::PauseAndClear()
{
    buffer_.Pause();
    name_.clear();
}

void CSoundChannel::Stop()
{
    const bool wasFading = EndFade();
    PauseAndClear();
    if (wasFading) buffer_.SetVolume(volume_);
}

void CSoundChannel::TogglePause()
{
    // Resuming uses the loop mode of the last play.
    if (buffer_.IsPaused())
        buffer_.Play(loop_);
    else
        buffer_.Pause();
}

void CSoundChannel::ApplyVolume()
{
    if (fading_) buffer_.SetVolume(volume_);
}

void CSoundChannel::SetVolumes(int32_t volume)
{
    volume_ = configuredVolume_ = volume;
    buffer_.SetVolume(volume);
}

void CSoundChannel::FadeIn(int flags, const std::string& soundName, int loop, int notify, int32_t durationMs)
{
    // If a fade was running, the buffer first gets that fade's target, and then the fade is ended
    // without notification.
    ApplyVolume();
    EndFade();
    volume_ = configuredVolume_;
    // An empty name replays the sound that is already loaded instead of loading a new one.
    const auto start = [&] { return soundName.empty() ? Replay(loop) : LoadAndPlay(flags, soundName, loop); };
    // A target at or below -5000 leaves nothing to fade up through, so the sound just starts.
    if (volume_ < kFadeFloor + 1) {
        // Too quiet to fade.
        start();
        return;
    }
    // The sound is set to start silent.
    buffer_.SetVolume(kFadeFloor);
    if (start() != 0) {
        buffer_.SetVolume(volume_);
        return;
    }
    StartFade(0, notify, durationMs);
    // start() may have created a new buffer, so the floor is set again and the fade begins from
    // silence.
    buffer_.SetVolume(kFadeFloor);
}

void CSoundChannel::FadeOut(int notify, int32_t durationMs)
{
    ApplyVolume();
    EndFade();
    volume_ = configuredVolume_;
    if (volume_ < kFadeFloor + 1) {
        Stop();
        return;
    }
    StartFade(1, notify, durationMs);
}

void CSoundChannel::StartFade(int mode, int notify, int32_t durationMs)
{
    notifyOnFinish_ = notify;
    fadeMode_ = mode;
    fading_ = 1;
    finished = 0;
    // Clears the waiting state so that Move does not return early.
    signal_.SetWaiting(0);
    if (listeners_) listeners_->Register(this, 0);
    // A fade ended earlier in this frame may still be linked; it simply goes on running.
    if (tasks_ && !tasks_->Contains(this)) tasks_->Add(this, kPriority);
    fadeStart_ = CTimer::GetTime();
    // A duration of at least 1 ms keeps the division in ComputeTiming defined.
    fadeDuration_ = durationMs > 0 ? durationMs : 1;
    ComputeTiming();
}

void CSoundChannel::ComputeTiming()
{
    // With percent_ at 100 the first product is zero. For example, volume_ -1000 gives a range of
    // 6000.
    fadeRange_ = (100 - percent_) * ((volume_ + 5000) / 100) - volume_ + 5000;
    // One of these two values is always 1. For example, range 6000 over 2000 ms gives msPerStep_ 1
    // and stepsPerTick_ 3, while range 6000 over 12000 ms gives msPerStep_ 2 and stepsPerTick_ 1.
    msPerStep_ = std::max(1, fadeDuration_ / std::max(1, fadeRange_));
    stepsPerTick_ = std::max(1, fadeRange_ / fadeDuration_);
}

bool CSoundChannel::EndFade()
{
    if (!fading_) return false;
    fading_ = 0;
    // Marking the task finished and requesting removal takes the channel off the task list.
    finished = 1;
    RequestRemoval();
    return true;
}

void CSoundChannel::Finish()
{
    if (notifyOnFinish_ == 1) signal_.Notify();
    fading_ = 0;
    finished = 1;
    RequestRemoval();
    // Once the channel is waiting, Move returns at once until StartFade clears it.
    signal_.SetWaiting(1);
}

void CSoundChannel::Move()
{
    if (signal_.ShouldWait() || !fading_ || !buffer_.HasDeviceBuffer()) return;
    // Timing is recomputed each frame because SetVolumes can change volume_ mid-fade.
    ComputeTiming();
    // Unsigned subtraction keeps the elapsed time right when the timer wraps.
    const uint32_t steps = (CTimer::GetTime() - fadeStart_) / static_cast<uint32_t>(msPerStep_);
    if (steps == 0) return;
    // For example, 500 steps of 3 give s = 1500: a fade in sets -3500, and a fade out from -1000
    // sets -2500.
    const int64_t s = int64_t{steps} * stepsPerTick_;
    if (fadeMode_ == 0) {
        const int32_t v = s < fadeRange_ ? static_cast<int32_t>(s) + kFadeFloor : volume_;
        buffer_.SetVolume(v);
        if (v >= volume_) Finish();
    } else {
        const int32_t v = static_cast<int32_t>(std::max<int64_t>(volume_ - s, kFadeFloor));
        buffer_.SetVolume(v);
        if (v == kFadeFloor) {
            PauseAndClear();
            // After pausing, the buffer returns to the target so that a later Replay is heard.
            buffer_.SetVolume(volume_);
            Finish();
        }
    }
}

LRESULT CSoundChannel::WndProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (skippable_ != 1 || !fading_ || !buffer_.HasDeviceBuffer()) return 0;
    // A left click or Return ends the fade at once. A fade out also pauses the sound.
    if (message == WM_LBUTTONUP || (message == WM_KEYUP && wParam == VK_RETURN)) {
        if (fadeMode_ == 1) PauseAndClear();
        Finish();
        buffer_.SetVolume(volume_);
    }
    return 0;
}

void CSoundChannel::Release()
{
    EndFade();
    buffer_.Pause();
    buffer_.Release();
}
