// A sound channel: one buffer, sounds loaded by name from the channel's archive, played,
// stopped and faded. While it fades it runs as a task, stepping the volume each frame in
// hundredths of a decibel between the floor -5000 and the target.
#pragma once
#include <cstdint>
#include <string>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/sound/CSoundBuffer.h"

class CArchive;
class CSoundManager;
class CTaskList;
class CWindowListenerList;

class CSoundChannel : public CTask, public CWindowListener {
public:
    static constexpr uint32_t kPriority = 0x80000000;
    static constexpr int32_t kFadeFloor = -5000;
    static constexpr size_t kNameSize = 260;

    CSoundChannel();

    // Where the channel creates buffers and runs while it fades.
    void Bind(CSoundManager& manager, CTaskList& tasks, CWindowListenerList& listeners);
    void SetArchive(const CArchive* archive) { archive_ = archive; }

    // Reads `name` from the archive into a new buffer (1 static, 2 streaming); does not play.
    void Load(int flags, const std::string& name);
    // -2 when the buffer could not be made, -3 when it would not play, else 0.
    int LoadAndPlay(int flags, const std::string& name, int loop);
    // Plays (or resumes) the loaded sound; -1 on failure.
    int Replay(int loop);
    // Ends a fade and pauses, so a Replay resumes where it stopped.
    void Stop();
    void TogglePause();
    // Fades from -5000 up to the configured volume over `durationMs`, loading `name` first
    // unless it is empty. `notify` wakes the linked waiter at the end.
    void FadeIn(int flags, const std::string& name, int loop, int notify, int32_t durationMs);
    // Fades down to -5000 over `durationMs`, then pauses at the configured volume.
    void FadeOut(int notify, int32_t durationMs);
    // While a fade runs, the buffer goes to the target volume V.
    void ApplyVolume();
    void Release();

    // V and the configured volume Vc together, applied now (settings, ducking).
    void SetVolumes(int32_t volume);
    void SetConfiguredVolume(int32_t volume) { configuredVolume_ = volume; }
    int32_t GetVolume() const { return volume_; }
    void SetMute(int muted) { buffer_.SetMute(muted); }
    int IsPlaying() { return buffer_.IsPlaying(); }
    int IsFading() const { return fading_; }
    const std::string& GetName() const { return name_; }
    CTaskSignal& GetSignal() { return signal_; }
    CSoundBuffer& GetBuffer() { return buffer_; }

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Move();
    // Ends a running fade without notification; true when one ran.
    bool EndFade();
    void StartFade(int mode, int notify, int32_t durationMs);
    void ComputeTiming();
    void Finish();
    void PauseAndClear();

    CTaskSignal signal_;
    CSoundBuffer buffer_;
    std::string name_;
    int createFlags_ = 2;
    int loop_ = 0;
    const CArchive* archive_ = nullptr;
    CSoundManager* manager_ = nullptr;
    CTaskList* tasks_ = nullptr;
    CWindowListenerList* listeners_ = nullptr;
    int skippable_ = 0;
    int fadeMode_ = 0;  // 0 in, 1 out
    int notifyOnFinish_ = 0;
    int fading_ = 0;
    int32_t fadeDuration_ = 1;
    uint32_t fadeStart_ = 0;
    int32_t msPerStep_ = 1;
    int32_t stepsPerTick_ = 1;
    int32_t fadeRange_ = 0;
    int32_t volume_ = 0;            // V, the target
    int32_t configuredVolume_ = 0;  // Vc
    int32_t percent_ = 100;
};
