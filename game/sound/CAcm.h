// Conversion of compressed sound to 16-bit PCM: raw MP3 data (tags skipped, the first
// frame header read) or the samples of a WAVE file in another format than plain PCM.
// Static buffers convert the whole source at once; the streaming ring a piece at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/sound/MpegFrameHeader.h"
#include "game/sound/WaveConversion.h"
#include "game/sound/WaveFormat.h"
#include "platform/MpegAudioDecoder.h"

class CAcm {
public:
    CAcm() = default;
    virtual ~CAcm() { Close(); }
    CAcm(const CAcm&) = delete;
    CAcm& operator=(const CAcm&) = delete;

    // Raw MP3 in the caller's memory, which must outlive the conversion: 5 for 128 bytes or
    // less, 6 for an ID3v2 tag as large as the data, 7 and 8 for no MPEG-1 frame sync, 1 for
    // a bad layer, 9 for a free or reserved bitrate or sample rate, else OpenFormat's code.
    virtual int Open(const uint8_t* data, size_t size);
    // The samples of a WAVE file in `format` (its "fmt " chunk whole in `formatChunk`),
    // in the caller's memory, with the destination size that `sourceLength` bytes give:
    // 1 when no conversion takes the format, 4 when they give no PCM, else 0.
    int OpenFormat(const WaveFormat& format, std::span<const uint8_t> formatChunk, const uint8_t* source,
                   size_t sourceLength);
    // Decodes the whole source into dst: 1 when not open, 3 when it gives no sound, 0.
    int Convert(std::vector<uint8_t>& dst);
    const WaveFormat* DestinationFormat() const { return open_ ? &destination_ : nullptr; }
    // The PCM byte count expected from the source.
    uint32_t DestinationSize() const { return destinationSize_; }
    const MpegStreamLayout& Layout() const { return layout_; }
    void Close();

protected:
    // Opens the decoder for `source` (sourceLength bytes converted per step): 1 when the
    // decoder refuses, 4 when the step gives no PCM, 0.
    int OpenFormat(const MpegLayer3Format& format, const uint8_t* source, size_t sourceLength);
    // Decodes `length` more bytes of the stream and appends their PCM.
    bool Decode(const uint8_t* data, size_t length, std::vector<uint8_t>& out);
    // Forgets the stream decoded so far; the next Decode starts a new one.
    bool RestartDecoder();
    const WaveConversion& Wave() const { return wave_; }

    MpegStreamLayout layout_;
    const uint8_t* source_ = nullptr;
    size_t sourceLength_ = 0;
    WaveFormat destination_;
    uint32_t destinationSize_ = 0;
    bool open_ = false;

private:
    platform::MpegAudioDecoder decoder_;
    WaveConversion wave_;
};
