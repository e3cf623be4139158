/*
 * Drives a software mixer from a clock instead of hardware. CatchUp is registered with the mixer,
 * runs under its lock, and mixes as many stereo frames as the elapsed milliseconds make due,
 * keeping them in output_ when asked to. TakeOutput and MixedFrames read that shared state under
 * the same lock.
 */
#include "platform/core/ClockedAudioDevice.h"

#include <algorithm>

namespace platform {
namespace {
constexpr uint32_t kChunkFrames = 4096;
}

ClockedAudioDevice::ClockedAudioDevice(Clock& clock, bool keepOutput)
    : clock_(clock), keepOutput_(keepOutput), lastMs_(clock.NowMs())
{
    mixer_.SetCatchUp([this] { CatchUp(); });
}

std::unique_ptr<AudioBuffer> ClockedAudioDevice::CreateBuffer(const PcmFormat& format, uint32_t size)
{
    return mixer_.CreateBuffer(format, size);
}

std::vector<int16_t> ClockedAudioDevice::TakeOutput()
{
    std::vector<int16_t> taken;
    {
        auto lock = mixer_.Enter();
        taken.swap(output_);
    }
    return taken;
}

uint64_t ClockedAudioDevice::MixedFrames()
{
    auto lock = mixer_.Enter();
    return mixedFrames_;
}

// Under the mixer's lock.
void ClockedAudioDevice::CatchUp()
{
    const uint32_t now = clock_.NowMs();
    // Unsigned subtraction still gives the right gap when the millisecond counter wraps.
    const uint32_t elapsed = now - lastMs_;
    lastMs_ = now;
    // The remainder carries fractions of a frame: at a rate of 44100, 1 ms gives 44 frames with
    // 100 kept, so ten 1 ms steps add up to exactly 441.
    const uint64_t scaled = uint64_t{elapsed} * SoftwareMixer::kRate + remainder_;
    uint64_t frames = scaled / 1000;
    remainder_ = static_cast<uint32_t>(scaled % 1000);
    // The count includes every due frame, even those the loop below skips by returning early.
    mixedFrames_ += frames;
    while (frames > 0) {
        // Silence is kept only while some buffer exists, so a clock set far ahead before any
        // sound is made costs nothing.
        if (!mixer_.AnyPlayingLocked() && (!keepOutput_ || !mixer_.AnyBufferLocked())) return;
        // At most 4096 frames are mixed per pass, so scratch_ stays small however long the gap.
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(frames, kChunkFrames));
        scratch_.resize(size_t{n} * SoftwareMixer::kChannels);
        mixer_.MixLocked(scratch_.data(), n);
        if (keepOutput_) output_.insert(output_.end(), scratch_.begin(), scratch_.end());
        frames -= n;
    }
}

}  // namespace platform
