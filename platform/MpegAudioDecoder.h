// MPEG audio (Layer III and its kin) through libmpg123, fed the stream piece by piece and
// giving little-endian signed 16-bit PCM in the format asked for at open.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class MpegAudioDecoder {
public:
    MpegAudioDecoder() = default;
    ~MpegAudioDecoder();
    MpegAudioDecoder(const MpegAudioDecoder&) = delete;
    MpegAudioDecoder& operator=(const MpegAudioDecoder&) = delete;

    // Starts a fresh stream decoding to `channels` (1 or 2) at `rate`; false when the
    // library refuses.
    bool Open(long rate, int channels);
    bool IsOpen() const { return handle_ != nullptr; }
    // Hands over the next `size` bytes of the stream and appends the PCM of every frame
    // they complete to `out`. False on an error that ends the stream.
    bool Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
    void Close();

private:
    void* handle_ = nullptr;  // mpg123_handle
};

}  // namespace platform
