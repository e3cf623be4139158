/*
 * Plays a movie's sound through a looping ring of kRingBytes. Start fills the whole ring and plays
 * it. Each Refill writes new sound over the part heard since the last write, in whole blocks of
 * kMovieAudioBlock. Whatever the decoder cannot supply is written as silence.
 */
#include "game/sound/MovieSound.h"

#include <algorithm>

void MovieSound::Start(platform::AudioDevice& device, platform::MovieDecoder& decoder, int32_t attenuation)
{
    Stop();
    if (!decoder.HasAudio()) return;
    const platform::PcmFormat format{2, platform::kMovieAudioRate, 16};
    buffer_ = device.CreateBuffer(format, kRingBytes);
    if (!buffer_) return;
    buffer_->SetAttenuation(attenuation);
    Write(decoder, kRingBytes);
    buffer_->Play(true);
}

void MovieSound::Refill(platform::MovieDecoder& decoder)
{
    if (!buffer_) return;
    uint32_t play = 0;
    uint32_t write = 0;
    buffer_->GetCursors(play, write);
    // Everything from our last write up to the play cursor has been heard.
    const uint32_t played = (play + kRingBytes - writeOffset_) % kRingBytes;
    // Rounding down to whole blocks keeps writeOffset_ on block boundaries. The remainder waits
    // for the next call.
    Write(decoder, played - played % platform::kMovieAudioBlock);
}

void MovieSound::Stop()
{
    if (buffer_) buffer_->Stop();
    buffer_.reset();
    writeOffset_ = 0;
}

void MovieSound::Write(platform::MovieDecoder& decoder, uint32_t length)
{
    if (length == 0) return;
    chunk_.resize(length);
    const size_t got = decoder.ReadAudio(chunk_.data(), length);
    // The bytes the decoder did not fill become silence.
    std::fill(chunk_.begin() + ptrdiff_t(got), chunk_.end(), uint8_t{0});
    buffer_->Write(writeOffset_, chunk_.data(), length);
    writeOffset_ = (writeOffset_ + length) % kRingBytes;
}
