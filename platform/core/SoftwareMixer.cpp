/*
 * Each buffer keeps its own PCM bytes, cursor, gain and play state, and the mixer holds raw
 * pointers to the live ones. Each buffer call takes the mixer's lock through Enter, so a clocked
 * device first mixes up to now and the change applies from that moment. Mix adds each playing
 * buffer, stepped at its own rate, into 32-bit sums and clamps them to 16 bits. A buffer
 * unregisters itself when it is destroyed.
 */
#include "platform/core/SoftwareMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

class MixerBuffer : public AudioBuffer {
public:
    // block_ is declared before data_, so it is already set when the size is rounded down to whole
    // frames. step_ is the source rate over 44100 in 16.16: 22050 Hz gives 0x8000, so each source
    // frame is heard twice.
    MixerBuffer(SoftwareMixer& mixer, const PcmFormat& format, uint32_t size)
        : mixer_(mixer), format_(format), block_(format.BlockAlign()), data_(size - size % block_, 0),
          step_(static_cast<uint32_t>((uint64_t{format.samplesPerSec} << 16) / SoftwareMixer::kRate))
    {
    }
    // Unregistering under the lock keeps Mix from reaching a buffer that is already freed.
    ~MixerBuffer() override { mixer_.Remove(this); }

    uint32_t Size() const override { return static_cast<uint32_t>(data_.size()); }

    bool Write(uint32_t offset, const void* data, uint32_t length) override
    {
        const uint32_t size = Size();
        // A write wraps from the end to the start, as in a ring: with size 100, offset 90 and
        // length 20, bytes 90–99 and then 0–9 are filled.
        if (offset >= size || length > size) return false;
        auto lock = mixer_.Enter();
        const auto* bytes = static_cast<const uint8_t*>(data);
        const uint32_t first = std::min(length, size - offset);
        std::memcpy(data_.data() + offset, bytes, first);
        std::memcpy(data_.data(), bytes + first, length - first);
        return true;
    }

    void Play(bool loop) override
    {
        auto lock = mixer_.Enter();
        loop_ = loop;
        playing_ = true;
    }

    void Stop() override
    {
        auto lock = mixer_.Enter();
        playing_ = false;
    }

    bool IsPlaying() const override
    {
        auto lock = mixer_.Enter();
        return playing_;
    }

    void GetCursors(uint32_t& play, uint32_t& write) const override
    {
        auto lock = mixer_.Enter();
        // The mixer reads the memory only while it mixes, so everything but the block being
        // played may be written; at rest both cursors are the same.
        play = cursor_;
        write = playing_ ? (cursor_ + block_) % Size() : cursor_;
    }

    void SetPlayPosition(uint32_t offset) override
    {
        auto lock = mixer_.Enter();
        // An offset past the end rewinds to 0; any other offset rounds down to a frame start.
        cursor_ = offset < Size() ? offset - offset % block_ : 0;
        fraction_ = 0;
    }

    void SetAttenuation(int32_t hundredthsOfDb) override
    {
        auto lock = mixer_.Enter();
        const int32_t a = std::clamp(hundredthsOfDb, kSilentAttenuation, 0);
        // Hundredths of a dB become the 16.16 factor 10^(a/2000): -600 gives about 32846, near
        // half; at kSilentAttenuation or below the gain is 0.
        gain_ = a <= kSilentAttenuation ? 0 : static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, a / 2000.0)));
    }

    // Adds this buffer's next frames into the stereo sums; under the mixer's lock.
    void AddTo(int32_t* sums, uint32_t frames)
    {
        const uint32_t size = Size();
        if (!playing_ || size == 0) return;
        const uint8_t* data = data_.data();
        for (uint32_t i = 0; i < frames; ++i) {
            int32_t left, right;
            Sample(data + cursor_, left, right);
            sums[2 * i] += static_cast<int32_t>((int64_t{left} * gain_) >> 16);
            sums[2 * i + 1] += static_cast<int32_t>((int64_t{right} * gain_) >> 16);
            fraction_ += step_;
            // A step above 0x10000 can move several frames for one output frame. A non-looping
            // buffer that runs out stops and leaves the rest of this call's frames silent.
            while (fraction_ >= 0x10000) {
                fraction_ -= 0x10000;
                cursor_ += block_;
                if (cursor_ >= size) {
                    cursor_ = 0;
                    if (!loop_) {
                        playing_ = false;
                        fraction_ = 0;
                        return;
                    }
                }
            }
        }
    }

    bool playing() const { return playing_; }

private:
    void Sample(const uint8_t* p, int32_t& left, int32_t& right) const
    {
        if (format_.bitsPerSample == 8) {
            // 8-bit samples are unsigned around 128 and are scaled to 16 bits, so 255 gives 32512;
            // a mono buffer copies its left sample to the right.
            left = (p[0] - 128) * 256;
            right = format_.channels == 2 ? (p[1] - 128) * 256 : left;
        } else {
            left = static_cast<int16_t>(p[0] | p[1] << 8);
            right = format_.channels == 2 ? static_cast<int16_t>(p[2] | p[3] << 8) : left;
        }
    }

    SoftwareMixer& mixer_;
    PcmFormat format_;
    uint32_t block_;
    std::vector<uint8_t> data_;
    uint32_t step_;            // source frames per output frame, 16.16
    uint32_t fraction_ = 0;
    uint32_t cursor_ = 0;
    int32_t gain_ = 0x10000;  // 16.16
    bool playing_ = false;
    bool loop_ = false;
};

SoftwareMixer::SoftwareMixer() = default;

SoftwareMixer::~SoftwareMixer() = default;

std::unique_ptr<AudioBuffer> SoftwareMixer::CreateBuffer(const PcmFormat& format, uint32_t size)
{
    if (!format.IsPlayable() || size < format.BlockAlign()) return nullptr;
    auto buffer = std::make_unique<MixerBuffer>(*this, format, size);
    auto lock = Enter();
    buffers_.push_back(buffer.get());
    return buffer;
}

void SoftwareMixer::Remove(MixerBuffer* buffer)
{
    auto lock = Enter();
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
}

std::unique_lock<std::mutex> SoftwareMixer::Enter()
{
    std::unique_lock<std::mutex> lock(lock_);
    // The catch-up runs after locking, so no other thread changes a buffer between the device's
    // mix up to now and the caller's change.
    if (catchUp_) catchUp_();
    return lock;
}

void SoftwareMixer::Mix(int16_t* out, uint32_t frames)
{
    // Locks directly rather than through Enter, so the catch-up hook is not called here.
    std::lock_guard<std::mutex> lock(lock_);
    MixLocked(out, frames);
}

void SoftwareMixer::MixLocked(int16_t* out, uint32_t frames)
{
    sums_.assign(size_t{frames} * kChannels, 0);
    for (MixerBuffer* buffer : buffers_) buffer->AddTo(sums_.data(), frames);
    // Clamping makes loud overlaps saturate instead of wrapping around.
    for (size_t i = 0; i < sums_.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(sums_[i], -32768, 32767));
}

bool SoftwareMixer::AnyPlayingLocked() const
{
    return std::any_of(buffers_.begin(), buffers_.end(), [](const MixerBuffer* b) { return b->playing(); });
}

}  // namespace platform
