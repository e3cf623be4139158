/*
 * Recognise checks raw MP3 data and fills the layout. It skips a leading ID3v2 tag, then reads the
 * first frame header's layer, bitrate, sample rate and channel mode. It sets the sound's end
 * before any trailing ID3v1 tag. From these it builds an MPEG Layer-3 format block. Each failure
 * returns its own result code.
 */
#include "game/sound/MpegFrameHeader.h"

#include <cstring>

namespace {
constexpr size_t kId3v1Size = 128;

// MPEG-1 bitrates in kbit/s by layer (1 to 3) and index; 0 is free, -1 reserved.
constexpr int kBitrates[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
};
constexpr int kSampleRates[4] = {44100, 48000, 32000, 0};
}  // namespace

MpegStreamLayout::Result MpegStreamLayout::Recognise(const uint8_t* data, size_t size)
{
    // More than 128 bytes are needed so the trailing tag check stays inside the data.
    if (!data || size <= kId3v1Size) return kTooShort;
    frameOffset = 0;
    if (std::memcmp(data, "ID3", 3) == 0) {
        // A 28-bit size, seven bits per byte, most significant first, after the 10-byte header.
        const size_t tag = (size_t{data[6] & 0x7Fu} << 21 | size_t{data[7] & 0x7Fu} << 14 |
                            size_t{data[8] & 0x7Fu} << 7 | size_t{data[9] & 0x7Fu}) + 10;
        // At least 129 bytes must remain after the tag, so the four header bytes can be read.
        if (tag + kId3v1Size >= size) return kTagTooLarge;
        frameOffset = tag;
    }
    const uint8_t* header = data + frameOffset;
    if (header[0] != 0xFF) return kNoSync;
    // 0xF8 and above means the rest of the sync bits and version bits 11, which is MPEG-1.
    if (header[1] < 0xF8) return kNotMpeg1;
    const int layerBits = (header[1] >> 1) & 3;
    if (layerBits == 0) return kBadLayer;
    // Layer bits 3, 2 and 1 mean layers 1, 2 and 3.
    layer = 4 - layerBits;
    const int bitrateIndex = header[2] >> 4;
    const int rateIndex = (header[2] >> 2) & 3;
    bitrateKbps = kBitrates[layer - 1][bitrateIndex];
    const int rate = kSampleRates[rateIndex];
    if (bitrateKbps <= 0 || rate == 0) return kBadHeader;

    endOffset = size;
    if (std::memcmp(data + size - kId3v1Size, "TAG", 3) == 0) endOffset = size - kId3v1Size;

    format = MpegLayer3Format{};
    // Channel mode 3 is single channel. Every other mode has two channels.
    format.channels = (header[3] >> 6) == 3 ? 1 : 2;
    format.samplesPerSec = static_cast<uint32_t>(rate);
    format.avgBytesPerSec = static_cast<uint32_t>(bitrateKbps) * 1000 / 8;
    // For example, 128 kbit/s at 44100 Hz gives 18432000 / 44100 = 417 bytes.
    format.blockSize = static_cast<uint16_t>(bitrateKbps * 144000 / rate);
    return kOk;
}
