/*
 * Reads a RIFF "WAVE" image held in memory by walking its chunks from byte 12 and taking the first
 * "fmt " chunk and the first "data" chunk. Each chunk's length is checked against the bytes
 * actually present. The accessors point into the caller's buffer, so that buffer must outlive any
 * use of Samples or FormatChunk.
 */
#include "game/sound/RiffWave.h"

#include <cstring>

#include "game/base/LittleEndian.h"

namespace {
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatFields = 16;  // up to and including the bits per sample

bool IsTag(const uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}
}  // namespace

RiffWave::Result RiffWave::Parse(const uint8_t* data, size_t size)
{
    // Everything is reset first, so an early failure leaves empty results rather than those of a
    // previously parsed file.
    format_ = WaveFormat{};
    formatChunk_ = {};
    samples_ = nullptr;
    sampleBytes_ = 0;
    // Twelve bytes hold "RIFF", the 4-byte form size and "WAVE".
    if (!data || size < 12 || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE")) return kNotWave;

    const uint8_t* format = nullptr;
    size_t formatSize = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    // The form's own size is not trusted: chunks are walked up to the end of the memory.
    size_t at = 12;
    // The exit below keeps at <= size here, so this subtraction cannot wrap.
    while (size - at >= kChunkHeader) {
        const uint8_t* chunk = data + at;
        const size_t length = ReadLe32(chunk + 4);
        // This is the number of bytes after this chunk's header; a length larger than this claims
        // more than the memory holds.
        const size_t available = size - at - kChunkHeader;
        if (IsTag(chunk, "fmt ") && !format) {
            if (length > available) return kNoFormat;
            format = chunk + kChunkHeader;
            formatSize = length;
        } else if (IsTag(chunk, "data") && !samples) {
            // A cut "data" chunk that comes before any "fmt " chunk reports the missing format
            // instead.
            if (length > available) return format ? kNoData : kNoFormat;
            samples = chunk + kChunkHeader;
            sampleBytes = length;
        }
        // A cut chunk of any other kind also ends the walk, because the next header's position
        // would lie past the end.
        if (length > available) break;
        // Chunk bodies are padded to even lengths: a length of 5 at offset 12 moves on to 12 + 8 +
        // 5 + 1 = 26.
        at += kChunkHeader + length + (length & 1);
        // A pad byte past the end can leave at above size, which would wrap the loop's
        // subtraction.
        if (at > size) break;
    }
    // Sixteen bytes are needed for the fields read below.
    if (!format || formatSize < kFormatFields) return kNoFormat;
    if (!samples) return kNoData;

    format_.formatTag = ReadLe16(format);
    format_.channels = ReadLe16(format + 2);
    format_.samplesPerSec = ReadLe32(format + 4);
    format_.avgBytesPerSec = ReadLe32(format + 8);
    format_.blockAlign = ReadLe16(format + 12);
    format_.bitsPerSample = ReadLe16(format + 14);
    formatChunk_ = std::span<const uint8_t>(format, formatSize);
    samples_ = samples;
    // For plain PCM a partial trailing frame is dropped: with blockAlign 4, 1003 bytes become
    // 1000.
    sampleBytes_ = static_cast<uint32_t>(IsPlainPcm() ? sampleBytes - sampleBytes % format_.blockAlign : sampleBytes);
    return kOk;
}

bool RiffWave::IsPlainPcm() const
{
    // Tag 1, and a block alignment equal to the one the channel count and sample width imply.
    return format_.formatTag == 1 && format_.Pcm().IsPlayable() && format_.blockAlign == format_.Pcm().BlockAlign();
}
