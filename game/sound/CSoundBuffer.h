// One sound: a device buffer with its decoder. Static buffers hold the whole sound,
// decoded at creation; streaming buffers hold one second in a ring that a one-shot 500 ms
// timer refills just behind the play cursor, on the timer's thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "game/sound/CMp3.h"
#include "game/sound/COggVorbis.h"
#include "platform/AudioDevice.h"

class CSoundManager;

class CSoundBuffer {
public:
    enum Kind { kNone = 0, kStatic = 1, kStreaming = 2 };
    static constexpr int kEndOfData = 99;
    static constexpr uint32_t kRefillMs = 500;

    CSoundBuffer() = default;
    ~CSoundBuffer();
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    // WAVE (PCM as it is, other formats converted), MP3 or Ogg Vorbis decoded whole: 0, or
    // 2 no data, 4 no "fmt " chunk, 5 no "data" chunk, 6 a WAVE format that no conversion
    // takes (its tag logged), 7 no device buffer, 9 conversion failed, or the MP3 open's
    // code when the data are none of the three. Each failure is logged.
    int CreateStaticSoundBuffer(CSoundManager& manager, const uint8_t* data, size_t size);
    // Ogg Vorbis, else MP3 or WAVE through the MP3 ring, into a one-second ring: 0, or 1
    // when no decoder takes the data, 7 no device buffer.
    int CreateStreamSoundBuffer(CSoundManager& manager, const uint8_t* data, size_t size);

    // 1 without a device buffer, 2 when already playing, else 0. Resumes a paused buffer.
    int Play(int loop);
    // 1 when nothing plays; the refill timer keeps running and does nothing meanwhile.
    int Pause();
    // Rewinds to the start, refilling the ring, so that the next Play starts afresh.
    void Stop();
    // -10000 to 0; anything else returns 1 and changes nothing.
    int SetVolume(int32_t volume);
    void SetMute(int muted);
    int IsPlaying();
    int IsPaused();
    int HasDeviceBuffer();
    // Device buffers are never lost here; kept for the re-activation run. Returns 0.
    int Restore() { return 0; }
    // The refill: 15 without a device buffer, 13 while paused, 16 before the cursors
    // moved, 8 when the ring cannot be written, else the decoder's result for the first
    // piece (0, or kEndOfData at the end of the data).
    int ReadStream();
    // Destroys the device buffer and closes the decoders.
    void Release();

    int32_t GetVolume();
    Kind GetKind();
    uint32_t GetSize();

private:
    void RefillTick();
    int ReadStreamLocked();
    void StopLocked();
    void ReleaseLocked(CSoundManager* unregisterFrom);
    void ApplyVolumeLocked();
    // Fills dst from the open decoder: its code.
    int Decode(uint8_t* dst, size_t length, bool loop);
    int Fail(int code, const char* message);

    std::mutex lock_;
    CSoundManager* manager_ = nullptr;
    uint32_t writeOffset_ = 0;
    uint32_t startTime_ = 0;
    int paused_ = 0;
    uint32_t size_ = 0;
    std::unique_ptr<platform::AudioBuffer> device_;
    int muted_ = 0;
    int32_t volume_ = 0;
    int silenceCount_ = 0;
    Kind kind_ = kNone;
    CMp3 mp3_;
    COggVorbis ogg_;
    int loop_ = 0;
    uint32_t pauseTime_ = 0;
    uint32_t timerId_ = 0;
};
