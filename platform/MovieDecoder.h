// Movies: the pictures of a file decoded for a given time and its sound as PCM for our
// mixer. Decoding happens on the caller's thread, as far as each call needs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// The sound of every movie comes out in this one form: 16-bit signed little-endian stereo
// at 44100 Hz, the mixer's own.
constexpr uint32_t kMovieAudioRate = 44100;
constexpr uint32_t kMovieAudioBlock = 4;  // bytes per stereo sample

class MovieDecoder {
public:
    virtual ~MovieDecoder() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The length of the whole movie; 0 when the file does not tell.
    virtual uint32_t DurationMs() const = 0;
    // Decodes forward to the picture shown at `ms` from the start and writes it to `pixels`
    // as Width() x Height() values 0x00RRGGBB, top row first. False when no new picture
    // came (before the first one, or past the last): `pixels` is then left as it was.
    virtual bool DecodeFrame(uint32_t ms, std::vector<uint32_t>& pixels) = 0;
    // True once the last picture has been handed out.
    virtual bool VideoEnded() const = 0;
    virtual bool HasAudio() const = 0;
    // Up to `size` bytes of the next sound (whole stereo samples); fewer only at the end.
    virtual size_t ReadAudio(uint8_t* out, size_t size) = 0;
};

class MovieDecoders {
public:
    virtual ~MovieDecoders() = default;
    // The movie at `enginePath`, or null when it cannot be opened or holds no pictures.
    virtual std::unique_ptr<MovieDecoder> Open(std::string_view enginePath) = 0;
};

// Where no decoder is installed: every movie fails to open.
class NoMovieDecoders : public MovieDecoders {
public:
    std::unique_ptr<MovieDecoder> Open(std::string_view) override { return nullptr; }
};

}  // namespace platform
