/*
 * Decodes Microsoft ADPCM blocks into interleaved little-endian 16-bit samples. Create checks the
 * format and takes the coefficient pairs from the format chunk, or the standard seven when the
 * chunk has none. Decode reads each channel's predictor, step and two samples, writes the two
 * samples, older first, then expands the nibbles. Each new sample is predicted from the last two,
 * using the chosen coefficient pair, plus the delta times the step. The step then adapts to the
 * nibble. Each block starts from its own header, so blocks decode independently.
 */
#include "game/sound/MsAdpcm.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "game/base/LittleEndian.h"

namespace {
constexpr size_t kHeaderBytes = 7;  // per channel: predictor, step, two samples
// Offsets count from the start of the format chunk: 16 bytes of basic fields, then the extra size,
// the samples per block, the count and the table.
constexpr size_t kCountOffset = 20;  // coefficient count, after the extra size and samples per block
constexpr size_t kTableOffset = 22;
constexpr int32_t kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
constexpr int32_t kStandardTable[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
constexpr int32_t kMinStep = 16;
// The largest step that the largest adaptation factor still multiplies within 32 bits.
constexpr int32_t kMaxStep = std::numeric_limits<int32_t>::max() / 768;

struct ChannelState {
    int32_t first = 0;
    int32_t second = 0;
    int32_t step = 0;
    int32_t sample1 = 0;
    int32_t sample2 = 0;
};

int16_t Signed16(const uint8_t* p)
{
    return static_cast<int16_t>(ReadLe16(p));
}

int16_t Expand(ChannelState& c, unsigned nibble)
{
    // The coefficients are in 1/256; the division truncates towards zero.
    const int64_t prediction = (int64_t{c.sample1} * c.first + int64_t{c.sample2} * c.second) / 256;
    // The nibble is read as a signed 4-bit value: 15 is -1 and 8 is -8.
    const int32_t delta = (nibble & 8) ? static_cast<int32_t>(nibble) - 16 : static_cast<int32_t>(nibble);
    const int64_t value = std::clamp<int64_t>(prediction + int64_t{delta} * c.step, -32768, 32767);
    c.sample2 = c.sample1;
    c.sample1 = static_cast<int32_t>(value);
    // For example, step 16 with nibble 0 gives 230 * 16 >> 8 = 14, which is raised to the minimum
    // of 16.
    c.step = std::clamp((kAdaptation[nibble] * c.step) >> 8, kMinStep, kMaxStep);
    return static_cast<int16_t>(value);
}

void Put(uint8_t*& out, int32_t sample)
{
    WriteLe16(out, static_cast<uint16_t>(static_cast<int16_t>(sample)));
    out += 2;
}
}  // namespace

MsAdpcm::MsAdpcm(uint16_t channels, uint16_t blockAlign, std::vector<Coefficients> table)
    : channels_(channels), blockAlign_(blockAlign), table_(std::move(table))
{
}

std::unique_ptr<MsAdpcm> MsAdpcm::Create(const WaveFormat& format, std::span<const uint8_t> formatChunk)
{
    if (format.channels < 1 || format.channels > 2 || format.bitsPerSample != 4 ||
        format.blockAlign < kHeaderBytes * format.channels)
        return nullptr;
    std::vector<Coefficients> table;
    // A chunk shorter than 22 bytes cannot hold a table.
    if (formatChunk.size() < kTableOffset) {
        for (const auto& pair : kStandardTable) table.push_back({pair[0], pair[1]});
    } else {
        const size_t count = ReadLe16(formatChunk.data() + kCountOffset);
        // Each pair takes 4 bytes, so the count must fit within the bytes after offset 22.
        if (count == 0 || count > (formatChunk.size() - kTableOffset) / 4) return nullptr;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* pair = formatChunk.data() + kTableOffset + 4 * i;
            table.push_back({Signed16(pair), Signed16(pair + 2)});
        }
    }
    return std::unique_ptr<MsAdpcm>(new MsAdpcm(format.channels, format.blockAlign, std::move(table)));
}

size_t MsAdpcm::FramesIn(size_t bytes) const
{
    bytes = std::min<size_t>(bytes, blockAlign_);
    if (bytes < kHeaderBytes * channels_) return 0;
    // Two samples of each channel in the header, then one nibble a sample.
    return 2 + (bytes - kHeaderBytes * channels_) * 2 / channels_;
}

void MsAdpcm::Decode(const uint8_t* block, size_t bytes, uint8_t* out) const
{
    const size_t frames = FramesIn(bytes);
    if (frames == 0) return;
    const size_t channels = channels_;
    ChannelState state[2];
    for (size_t c = 0; c < channels; ++c) {
        // The header holds all channels' predictors, then their steps, then their newer samples,
        // then their older ones.
        const uint8_t predictor = block[c];
        if (predictor >= table_.size()) {
            // A block choosing a predictor the table lacks cannot be decoded: it is silent.
            std::memset(out, 0, frames * channels * 2);
            return;
        }
        state[c].first = table_[predictor].first;
        state[c].second = table_[predictor].second;
        state[c].step = Signed16(block + channels + 2 * c);
        state[c].sample1 = Signed16(block + 3 * channels + 2 * c);
        state[c].sample2 = Signed16(block + 5 * channels + 2 * c);
    }
    // sample2 is the older sample, so it is written first.
    for (size_t c = 0; c < channels; ++c) Put(out, state[c].sample2);
    for (size_t c = 0; c < channels; ++c) Put(out, state[c].sample1);
    // High nibble first; in stereo one byte holds a sample of each channel.
    const uint8_t* nibbles = block + kHeaderBytes * channels;
    // In mono, channels - 1 is 0, so both nibbles of a byte go to the same channel in turn.
    const size_t nibbleBytes = (frames - 2) * channels / 2;
    for (size_t i = 0; i < nibbleBytes; ++i) {
        Put(out, Expand(state[0], nibbles[i] >> 4));
        Put(out, Expand(state[channels - 1], nibbles[i] & 0x0F));
    }
}
