/*
 * Decodes IMA ADPCM blocks into interleaved little-endian 16-bit samples. Create accepts only one
 * or two 4-bit channels. FramesIn gives how many frames a block of a given byte count holds.
 * Decode reads each channel's header sample and step index, writes them, then expands each run of
 * four bytes, low nibble first. Each channel's predicted sample and step index carry from nibble
 * to nibble and start fresh in every block, so blocks decode independently.
 */
#include "game/sound/ImaAdpcm.h"

#include <algorithm>
#include <cstring>

#include "game/base/LittleEndian.h"

namespace {
constexpr size_t kHeaderBytes = 4;  // per channel: first sample, step index, a reserved byte
constexpr size_t kRunBytes = 4;     // per channel: eight samples
constexpr int kMaxIndex = 88;
// Only the three magnitude bits matter, so the two halves are the same.
constexpr int kIndexChange[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
// Holds 89 entries, one per step index from 0 to 88.
constexpr int32_t kStep[kMaxIndex + 1] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

struct ChannelState {
    int32_t sample = 0;
    int index = 0;
};

int16_t Expand(ChannelState& c, unsigned nibble)
{
    const int32_t step = kStep[c.index];
    // (magnitude + 1/2) quarter steps, rounded down once at the end.
    const int32_t difference = ((2 * static_cast<int32_t>(nibble & 7) + 1) * step) >> 3;
    // Bit 3 of the nibble is the sign. The result stays within 16 bits.
    c.sample = std::clamp(nibble & 8 ? c.sample - difference : c.sample + difference, -32768, 32767);
    c.index = std::clamp(c.index + kIndexChange[nibble], 0, kMaxIndex);
    return static_cast<int16_t>(c.sample);
}

void Put(uint8_t* out, int16_t sample)
{
    WriteLe16(out, static_cast<uint16_t>(sample));
}
}  // namespace

std::unique_ptr<ImaAdpcm> ImaAdpcm::Create(const WaveFormat& format)
{
    if (format.channels < 1 || format.channels > 2 || format.bitsPerSample != 4 ||
        format.blockAlign < kHeaderBytes * format.channels)
        return nullptr;
    return std::unique_ptr<ImaAdpcm>(new ImaAdpcm(format.channels, format.blockAlign));
}

size_t ImaAdpcm::FramesIn(size_t bytes) const
{
    // At most one block counts.
    bytes = std::min<size_t>(bytes, blockAlign_);
    const size_t header = kHeaderBytes * channels_;
    if (bytes < header) return 0;
    // The header's sample, then eight for every whole run of all channels.
    return 1 + (bytes - header) / (kRunBytes * channels_) * 8;
}

void ImaAdpcm::Decode(const uint8_t* block, size_t bytes, uint8_t* out) const
{
    const size_t frames = FramesIn(bytes);
    if (frames == 0) return;
    const size_t channels = channels_;
    ChannelState state[2];
    for (size_t c = 0; c < channels; ++c) {
        // The index is read with the reserved byte above it: anything but 0 to 88 is damage.
        const uint16_t index = ReadLe16(block + kHeaderBytes * c + 2);
        if (index > kMaxIndex) {
            // The whole output of the block is silenced, including any header samples already
            // written.
            std::memset(out, 0, frames * channels * 2);
            return;
        }
        state[c].sample = static_cast<int16_t>(ReadLe16(block + kHeaderBytes * c));
        state[c].index = index;
        Put(out + 2 * c, static_cast<int16_t>(state[c].sample));
    }
    const uint8_t* run = block + kHeaderBytes * channels;
    // By FramesIn, frames - 1 is a multiple of eight, so every run written is whole. Each
    // channel's four bytes follow in turn.
    for (size_t first = 1; first < frames; first += 8) {
        for (size_t c = 0; c < channels; ++c, run += kRunBytes) {
            // This is frame `first` of channel c. From there, each sample of that channel is one
            // frame, 2 * channels bytes, further on.
            uint8_t* sample = out + 2 * (first * channels + c);
            for (size_t i = 0; i < kRunBytes; ++i) {
                Put(sample, Expand(state[c], run[i] & 0x0F));
                sample += 2 * channels;
                Put(sample, Expand(state[c], run[i] >> 4));
                sample += 2 * channels;
            }
        }
    }
}
