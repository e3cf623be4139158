// Recognition of raw MP3 data: an ID3v2 tag at the start is skipped, an ID3v1 tag at the
// end cut off, and the first frame header (MPEG-1 only) described as an MPEG Layer-3
// format block.
#pragma once
#include <cstddef>
#include <cstdint>

struct MpegLayer3Format {
    uint16_t formatTag = 85;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;  // bitrate (kbit/s) x 1000 / 8
    uint16_t blockAlign = 1;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 12;
    uint16_t id = 1;
    uint32_t flags = 2;
    uint16_t blockSize = 0;       // bitrate (kbit/s) x 144000 / sample rate
    uint16_t framesPerBlock = 1;
    uint16_t codecDelay = 1393;
};

struct MpegStreamLayout {
    enum Result {
        kOk = 0,
        kBadLayer = 1,
        kTooShort = 5,     // 128 bytes or less
        kTagTooLarge = 6,  // the ID3v2 tag leaves no room for sound
        kNoSync = 7,       // first byte of the frame not 0xFF
        kNotMpeg1 = 8,     // second byte below 0xF8
        kBadHeader = 9,    // a free or reserved bitrate or sample rate
    };

    Result Recognise(const uint8_t* data, size_t size);

    size_t frameOffset = 0;  // where the first frame header starts
    size_t endOffset = 0;    // end of the sound, before an ID3v1 tag
    int layer = 0;
    int bitrateKbps = 0;
    MpegLayer3Format format;
};
