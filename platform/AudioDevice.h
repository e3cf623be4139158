// Sound output: secondary buffers of PCM that the device mixes into one 16-bit 44100 Hz
// stereo stream. A buffer plays from its play cursor onwards, wrapping at its end when it
// loops; the engine writes behind the play cursor to stream. Every call is safe from any
// thread.
#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// Linear PCM as stored in a buffer: 8-bit unsigned or 16-bit signed little-endian samples,
// one or two channels interleaved.
struct PcmFormat {
    uint16_t channels = 2;
    uint32_t samplesPerSec = 44100;
    uint16_t bitsPerSample = 16;

    uint32_t BlockAlign() const { return channels * (bitsPerSample / 8u); }
    uint32_t BytesPerSec() const { return samplesPerSec * BlockAlign(); }
    bool IsPlayable() const;
};

// Attenuation in hundredths of a decibel: 0 full volume, -10000 (or below) silence.
constexpr int32_t kSilentAttenuation = -10000;

class AudioBuffer {
public:
    virtual ~AudioBuffer() = default;
    virtual uint32_t Size() const = 0;
    // Copies `length` bytes to `offset`, wrapping at the end. False when they do not fit.
    virtual bool Write(uint32_t offset, const void* data, uint32_t length) = 0;
    // Starts output at the play cursor; without loop it stops at the end of the buffer.
    virtual void Play(bool loop) = 0;
    // Stops output, keeping the play cursor where it is.
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // The play cursor and the first byte that is safe to write, in bytes from the start.
    virtual void GetCursors(uint32_t& play, uint32_t& write) const = 0;
    virtual void SetPlayPosition(uint32_t offset) = 0;
    virtual void SetAttenuation(int32_t hundredthsOfDb) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A silent buffer of `size` bytes; null when the format cannot be played or size is 0.
    virtual std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t size) = 0;
    // True when nothing reaches a speaker (no device, or output only counted).
    virtual bool IsSilent() const = 0;
};

}  // namespace platform
