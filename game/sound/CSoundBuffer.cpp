/*
 * Creates, plays and refills one device sound buffer, with lock_ guarding all of its state,
 * including against the timer thread. A Create call must come first: it releases any earlier
 * sound, records the manager whose device and timers are used later, and either decodes the whole
 * sound into the buffer or opens a streaming decoder and pre-fills a one-second ring. For
 * streaming buffers, Play starts a one-shot timer. Each RefillTick decodes over what the play
 * cursor has passed since the last refill, then rearms the timer. StopLocked and ReleaseLocked
 * cancel it by clearing timerId_.
 */
#include "game/sound/CSoundBuffer.h"

#include <algorithm>
#include <vector>

#include "game/base/CLog.h"
#include "game/base/CTimer.h"
#include "game/sound/CAcm.h"
#include "game/sound/CSoundManager.h"
#include "game/sound/RiffWave.h"

CSoundBuffer::~CSoundBuffer()
{
    Release();
}

// Logs the message and passes the code through, so each failure path is a single return.
int CSoundBuffer::Fail(int code, const char* message)
{
    g_errorLog.Format("%s", message);
    return code;
}

// Under the lock: stops, forgets the device buffer and closes the decoders.
void CSoundBuffer::ReleaseLocked(CSoundManager* unregisterFrom)
{
    // The buffer is unregistered and stopped while the device buffer still exists, since
    // StopLocked stops, rewinds and refills it.
    if (unregisterFrom) unregisterFrom->Unregister(this);
    StopLocked();
    if (timerId_) manager_->Timers().Cancel(timerId_);
    timerId_ = 0;
    device_.reset();
    mp3_.CloseStream();
    ogg_.Close();
    kind_ = kNone;
    size_ = 0;
}

void CSoundBuffer::Release()
{
    // The id and manager are copied because ReleaseLocked clears timerId_. Waiting while holding
    // lock_ could never end, since RefillTick takes lock_ first.
    uint32_t timer = 0;
    CSoundManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> lock(lock_);
        timer = timerId_;
        manager = manager_;
        ReleaseLocked(manager_);
    }
    // A refill already under way sees the cleared id and ends; wait for it outside the lock.
    if (timer && manager) manager->Timers().CancelAndWait(timer);
}

int CSoundBuffer::CreateStaticSoundBuffer(CSoundManager& manager, const uint8_t* data, size_t size)
{
    std::lock_guard<std::mutex> lock(lock_);
    // Any earlier sound is released first, so a failed creation leaves kind_ at kNone and no
    // device buffer.
    ReleaseLocked(&manager);
    manager_ = &manager;
    if (!data || size == 0)
        return Fail(2, "CSoundBuffer::CreateStaticSoundBuffer : mmioOpen\x82\xcc\x8e\xb8\x94\x73");  // "CSoundBuffer::CreateStaticSoundBuffer : mmioOpenの失敗"

    RiffWave wave;
    CAcm acm;
    WaveFormat format;
    std::vector<uint8_t> pcm;
    // Plain PCM is copied as it is, and other WAVE formats go through CAcm. Data that are not WAVE
    // are tried as MP3, then as Ogg Vorbis.
    switch (wave.Parse(data, size)) {
    case RiffWave::kOk:
        if (wave.IsPlainPcm()) {
            format = wave.Format();
            pcm.assign(wave.Samples(), wave.Samples() + wave.SampleBytes());
            break;
        }
        if (acm.OpenFormat(wave.Format(), wave.FormatChunk(), wave.Samples(), wave.SampleBytes()) != 0) {
            g_errorLog.Format("CSoundBuffer::\x94\xf1\x91\xce\x89\x9e\x82\xccWAVE FORMAT (tag 0x%04X)", wave.Format().formatTag);  // "CSoundBuffer::非対応のWAVE FORMAT (tag 0x%04X)"
            return 6;
        }
        format = *acm.DestinationFormat();
        if (acm.Convert(pcm) != 0)
            return Fail(9, "CSoundBuffer::Acm\x82\xc5\x82\xcc\x95\xcf\x8a\xb7\x82\xc9\x8e\xb8\x94\x73");  // "CSoundBuffer::Acmでの変換に失敗"
        break;
    case RiffWave::kNoFormat:
        return Fail(4, "CSoundBuffer::CreateStaticSoundBuffer : fmt\x83\x60\x83\x83\x83\x93\x83\x4e\x82\xaa\x8e\x77\x92\xe8\x82\xc5\x82\xab\x82\xc8\x82\xa2");  // "CSoundBuffer::CreateStaticSoundBuffer : fmtチャンクが指定できない"
    case RiffWave::kNoData:
        return Fail(5, "CSoundBuffer::CreateStaticSoundBuffer : \x83\x66\x81\x5b\x83\x5e\x83\x60\x83\x83\x83\x93\x83\x4e\x82\xc8\x82\xb3\x82\xb0");  // "CSoundBuffer::CreateStaticSoundBuffer : データチャンクなさげ"
    case RiffWave::kNotWave: {
        const int mp3 = acm.Open(data, size);
        if (mp3 == 0) {
            format = *acm.DestinationFormat();
            if (acm.Convert(pcm) != 0)
                return Fail(9, "CSoundBuffer::Acm\x82\xc5\x82\xcc\x95\xcf\x8a\xb7\x82\xc9\x8e\xb8\x94\x73");  // "CSoundBuffer::Acmでの変換に失敗"
        } else if (ogg_.OpenStatic(data, size) == 0) {
            format = *ogg_.Format();
            // TotalBytes sizes the PCM exactly. Read without loop zero-fills anything the decoder
            // falls short of.
            pcm.resize(ogg_.TotalBytes());
            ogg_.Read(pcm.data(), pcm.size(), false);
            ogg_.Close();  // the caller's memory goes away after creation
        } else {
            // The code returned is the one from the MP3 open, not from the Ogg one.
            return Fail(mp3, "CSoundBuffer::CreateStaticSoundBuffer : Wave\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc5\x82\xc8\x82\xa2");  // "CSoundBuffer::CreateStaticSoundBuffer : Waveファイルでない"
        }
        break;
    }
    }

    // The device buffer is sized to the whole decoded sound.
    device_ = manager.Device().CreateBuffer(format.Pcm(), static_cast<uint32_t>(pcm.size()));
    if (!device_)
        return Fail(7, "CSoundBuffer::CreateStatocSoundBuffer\x82\xcc" "CreateSoundBuffer()\x82\xc5\x8e\xb8\x94\x73");  // "CSoundBuffer::CreateStatocSoundBufferのCreateSoundBuffer()で失敗"
    if (!device_->Write(0, pcm.data(), device_->Size())) {
        device_.reset();
        return Fail(8, "CSoundBuffer::CreateStaticSoundBuffer\x82\xccLock()\x82\xc9\x8e\xb8\x94\x73");  // "CSoundBuffer::CreateStaticSoundBufferのLock()に失敗"
    }
    size_ = device_->Size();
    kind_ = kStatic;
    ApplyVolumeLocked();
    return 0;
}

int CSoundBuffer::CreateStreamSoundBuffer(CSoundManager& manager, const uint8_t* data, size_t size)
{
    std::lock_guard<std::mutex> lock(lock_);
    ReleaseLocked(&manager);
    manager_ = &manager;
    const WaveFormat* format = nullptr;
    // Ogg Vorbis is tried first. CMp3 also takes WAVE data, but refuses sounds shorter than its
    // ring.
    if (ogg_.OpenStream(data, size) == 0)
        format = ogg_.Format();
    else if (mp3_.OpenStream(data, size) == 0)
        format = mp3_.Format();
    else
        return Fail(1, "CSoundBuffer::CreateStreamSoundBuffer m_Mp3.Open error\n");

    // One second of sound.
    device_ = manager.Device().CreateBuffer(format->Pcm(), format->avgBytesPerSec);
    if (!device_) {
        mp3_.CloseStream();
        ogg_.Close();
        return Fail(7, "CSoundBuffer::CreateStreamSoundBuffer\x82\xcc" "CreateSoundBuffer()\x82\xc5\x8e\xb8\x94\x73");  // "CSoundBuffer::CreateStreamSoundBufferのCreateSoundBuffer()で失敗"
    }
    // Example: 44100 Hz 16-bit stereo averages 176400 bytes a second, giving a 176400-byte ring.
    size_ = device_->Size();
    kind_ = kStreaming;
    std::vector<uint8_t> first(size_);
    // The whole ring is pre-filled from the start without loop, so Play has a full second ready.
    Decode(first.data(), first.size(), false);
    if (!device_->Write(0, first.data(), size_)) {
        // nullptr skips unregistering.
        ReleaseLocked(nullptr);
        return Fail(8, "CSoundBuffer::CreateStreamSoundBuffer\x82\xccLock()\x82\xc9\x8e\xb8\x94\x73");  // "CSoundBuffer::CreateStreamSoundBufferのLock()に失敗"
    }
    ApplyVolumeLocked();
    return 0;
}

int CSoundBuffer::Decode(uint8_t* dst, size_t length, bool loop)
{
    // An open Ogg decoder takes precedence; otherwise CMp3 is used, which returns its kEnd when it
    // has no ring. Both end codes equal kEndOfData (99), which RefillTick compares against.
    if (ogg_.IsOpen()) return ogg_.Read(dst, length, loop);
    return mp3_.CopyPcm(dst, length, loop);
}

int CSoundBuffer::Play(int loop)
{
    std::lock_guard<std::mutex> lock(lock_);
    if (!device_) return 1;
    loop_ = loop;
    const uint32_t now = CTimer::GetTime();
    // Resuming shifts startTime_ by the length of the pause. Started at 1000, paused at 3000 and
    // resumed at 5000 gives 3000, so still 2000 ms count as played.
    if (paused_) {
        paused_ = 0;
        startTime_ += now - pauseTime_;
    } else {
        // A playing buffer is not restarted. A stopped one starts again from position 0.
        if (device_->IsPlaying()) return 2;
        device_->SetPlayPosition(0);
        startTime_ = now;
    }
    pauseTime_ = 0;
    ApplyVolumeLocked();
    // The ring always loops; its contents decide when the sound ends.
    device_->Play(loop == 1 || kind_ == kStreaming);
    // The timer is one-shot and is started only when none is pending. RefillTick rearms it.
    if (kind_ == kStreaming && timerId_ == 0)
        timerId_ = manager_->Timers().Start(kRefillMs, [this] { RefillTick(); });
    return 0;
}

int CSoundBuffer::Pause()
{
    std::lock_guard<std::mutex> lock(lock_);
    if (!device_ || !device_->IsPlaying()) return 1;
    paused_ = 1;
    // Only the device stops. The decoder position and writeOffset_ stay as they are, so Play
    // resumes where the ring left off.
    device_->Stop();
    pauseTime_ = CTimer::GetTime();
    return 0;
}

void CSoundBuffer::Stop()
{
    std::lock_guard<std::mutex> lock(lock_);
    StopLocked();
}

void CSoundBuffer::StopLocked()
{
    // A buffer that neither plays nor is paused is left alone, so a stopped sound is not rewound
    // and refilled again.
    if (!device_ || !(device_->IsPlaying() || paused_)) return;
    if (ogg_.IsOpen()) {
        // Carried bytes belong to the old position, so they are dropped before seeking back.
        ogg_.ClearCarry();
        ogg_.SeekMs(0);
    } else {
        mp3_.Rewind();
    }
    writeOffset_ = 0;
    silenceCount_ = 0;
    if (timerId_) manager_->Timers().Cancel(timerId_);
    timerId_ = 0;
    device_->Stop();
    device_->SetPlayPosition(0);
    paused_ = 0;
    startTime_ = 0;
    pauseTime_ = 0;
    // The ring is refilled from the start using the loop setting of the last Play, so the next
    // Play begins with sound.
    if (kind_ == kStreaming) {
        std::vector<uint8_t> first(size_);
        Decode(first.data(), first.size(), loop_ == 1);
        device_->Write(0, first.data(), size_);
    }
}

int CSoundBuffer::SetVolume(int32_t volume)
{
    // The range is checked before locking, and a rejected value leaves volume_ unchanged.
    if (volume < platform::kSilentAttenuation || volume > 0) return 1;
    std::lock_guard<std::mutex> lock(lock_);
    volume_ = volume;
    ApplyVolumeLocked();
    return 0;
}

void CSoundBuffer::SetMute(int muted)
{
    std::lock_guard<std::mutex> lock(lock_);
    muted_ = muted;
    ApplyVolumeLocked();
}

void CSoundBuffer::ApplyVolumeLocked()
{
    // Muting only overrides what is sent to the device, so volume_ survives and unmuting restores
    // it.
    if (device_) device_->SetAttenuation(muted_ ? platform::kSilentAttenuation : volume_);
}

int CSoundBuffer::IsPlaying()
{
    std::lock_guard<std::mutex> lock(lock_);
    return device_ && device_->IsPlaying() ? 1 : 0;
}

int CSoundBuffer::IsPaused()
{
    std::lock_guard<std::mutex> lock(lock_);
    return paused_;
}

int CSoundBuffer::HasDeviceBuffer()
{
    std::lock_guard<std::mutex> lock(lock_);
    return device_ ? 1 : 0;
}

int32_t CSoundBuffer::GetVolume()
{
    std::lock_guard<std::mutex> lock(lock_);
    return volume_;
}

CSoundBuffer::Kind CSoundBuffer::GetKind()
{
    std::lock_guard<std::mutex> lock(lock_);
    return kind_;
}

uint32_t CSoundBuffer::GetSize()
{
    std::lock_guard<std::mutex> lock(lock_);
    return size_;
}

// On the timer's thread.
void CSoundBuffer::RefillTick()
{
    std::lock_guard<std::mutex> lock(lock_);
    // A zero id means Stop or Release ran after this tick was scheduled. In that case the tick
    // neither refills nor rearms.
    if (timerId_ == 0) return;
    if (ReadStreamLocked() == kEndOfData) {
        // silenceCount_ is reset only by StopLocked. The third end-of-data tick therefore stops
        // the sound, about one second after the first at 500 ms per tick.
        if (silenceCount_ > 1) {
            uint32_t play = 0, write = 0;
            device_->GetCursors(play, write);
            g_errorLog.Format("CSoundBufferStream SILENCE!! but... a = %d b = %d", static_cast<int>(play), static_cast<int>(write));
            StopLocked();
            return;
        }
        ++silenceCount_;
    }
    // Every other result, including 13 while paused and 16 before the cursors move, rearms the
    // timer for another 500 ms.
    timerId_ = manager_->Timers().Start(kRefillMs, [this] { RefillTick(); });
}

int CSoundBuffer::ReadStream()
{
    std::lock_guard<std::mutex> lock(lock_);
    return ReadStreamLocked();
}

int CSoundBuffer::ReadStreamLocked()
{
    if (!device_) return Fail(15, "CSoundBuffer::ReadStream m_lpDSB \x82\xaaNULL");  // "CSoundBuffer::ReadStream m_lpDSB がNULL"
    if (paused_) return 13;
    uint32_t play = 0, write = 0;
    device_->GetCursors(play, write);
    // Both cursors at zero are taken as a buffer whose playback has not moved yet.
    if (play == 0 && write == 0) return 16;
    // An offset that ended exactly at the buffer's end wraps to 0.
    if (writeOffset_ == size_) writeOffset_ = 0;
    // What has been played since the last refill; the whole ring when the cursor is back
    // where the last refill ended.
    const uint32_t start = writeOffset_;
    // Example with a 176400-byte ring: start 150000 and play cursor 20000 give n = 20000 + 176400
    // - 150000 = 46400, and writeOffset_ becomes 20000. When play equals start, n is size_ and the
    // whole ring is refilled.
    const uint32_t n = start < play ? play - start : play + size_ - start;
    writeOffset_ = start + n > size_ ? start + n - size_ : start + n;
    std::vector<uint8_t> pcm(n);
    // The PCM is decoded in two pieces split at the end of the ring (26400 and 20000 bytes in the
    // example), then written at start in one call. Only the first piece's decoder result is
    // returned.
    const uint32_t first = std::min(n, size_ - start);
    const int result = Decode(pcm.data(), first, loop_ == 1);
    if (first < n) Decode(pcm.data() + first, n - first, loop_ == 1);
    if (!device_->Write(start, pcm.data(), n)) {
        g_errorLog.Format("CSoundBuffer::ReadStream\x82\xccLock()\x82\xc9\x8e\xb8\x94\x73 hr = %d offset %d size %d",  // "CSoundBuffer::ReadStreamのLock()に失敗 hr = %d offset %d size %d"
                          -1, static_cast<int>(start), static_cast<int>(n));
        return 8;
    }
    return result;
}
