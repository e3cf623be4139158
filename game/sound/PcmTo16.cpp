/*
 * Converts mono or stereo PCM of 8, 16, 24 or 32 integer bits, or 32-bit float, into little-endian
 * 16-bit samples. It works in blocks of 1024 frames. Create rejects any other width, and any
 * blockAlign that is not channels times bytes per sample. Decode converts every sample of the
 * frames that fit in one block.
 */
#include "game/sound/PcmTo16.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/base/LittleEndian.h"

namespace {
// Frames converted per call, so that a stream's refill is not a call per sample.
constexpr size_t kFramesPerBlock = 1024;

int16_t FromFloat(uint32_t bits)
{
    // Values beyond the 16-bit range are clamped. A NaN fails the comparison below and becomes
    // -32768.
    const float scaled = std::bit_cast<float>(bits) * 32768.0f;
    if (scaled >= 32767.0f) return 32767;
    if (!(scaled > -32768.0f)) return -32768;  // also not a number
    return static_cast<int16_t>(std::lrintf(scaled));
}

int16_t Sample(const uint8_t* p, size_t bytes, bool isFloat)
{
    switch (bytes) {
    // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512.
    case 1: return static_cast<int16_t>((p[0] - 128) * 256);
    case 2: return static_cast<int16_t>(ReadLe16(p));
    // For 24-bit samples only the top two bytes are kept.
    case 3: return static_cast<int16_t>(ReadLe16(p + 1));
    // For 32-bit integers the upper 16 bits are kept.
    default: return isFloat ? FromFloat(ReadLe32(p)) : static_cast<int16_t>(ReadLe16(p + 2));
    }
}
}  // namespace

std::unique_ptr<PcmTo16> PcmTo16::Create(const WaveFormat& format, bool isFloat)
{
    const uint16_t bits = format.bitsPerSample;
    const bool widthKnown = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (format.channels < 1 || format.channels > 2 || !widthKnown ||
        format.blockAlign != format.channels * (bits / 8))
        return nullptr;
    return std::unique_ptr<PcmTo16>(new PcmTo16(format.channels, static_cast<uint16_t>(bits / 8), isFloat));
}

size_t PcmTo16::BlockBytes() const
{
    // For example, stereo 16-bit gives 1024 * 2 * 2 = 4096 bytes.
    return kFramesPerBlock * channels_ * bytesPerSample_;
}

size_t PcmTo16::FramesIn(size_t bytes) const
{
    return std::min(bytes, BlockBytes()) / (size_t{channels_} * bytesPerSample_);
}

void PcmTo16::Decode(const uint8_t* block, size_t bytes, uint8_t* out) const
{
    const size_t samples = FramesIn(bytes) * channels_;
    for (size_t i = 0; i < samples; ++i, block += bytesPerSample_, out += 2)
        WriteLe16(out, static_cast<uint16_t>(Sample(block, bytesPerSample_, float_)));
}
