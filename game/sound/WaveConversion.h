// The conversion of WAVE sample data that the sound buffers cannot play as they are
// (ADPCM, PCM of other widths, floats, the extensible header of these) to 16-bit PCM at
// the file's own rate and channel count. Blocks decode independently, so a stream can be
// converted a block at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/sound/WaveBlockDecoder.h"
#include "game/sound/WaveFormat.h"

class WaveConversion {
public:
    static constexpr uint16_t kPcm = 0x0001;
    static constexpr uint16_t kMsAdpcm = 0x0002;
    static constexpr uint16_t kFloat = 0x0003;
    static constexpr uint16_t kImaAdpcm = 0x0011;
    static constexpr uint16_t kExtensible = 0xFFFE;

    // `format` as read from the "fmt " chunk, which `formatChunk` holds whole. False when
    // no conversion takes it.
    bool Open(const WaveFormat& format, std::span<const uint8_t> formatChunk);
    bool IsOpen() const { return decoder_ != nullptr; }
    const WaveFormat& Destination() const { return destination_; }
    // Source bytes converted as one unit; a stream takes whole ones.
    size_t SourceBlockBytes() const { return decoder_ ? decoder_->BlockBytes() : 0; }
    // The PCM bytes that `sourceBytes` of sample data give, a cut last block included.
    uint64_t ConvertedBytes(size_t sourceBytes) const;
    // Appends the PCM of `sourceBytes` of sample data to `out`.
    void Convert(const uint8_t* source, size_t sourceBytes, std::vector<uint8_t>& out) const;
    void Close();

private:
    std::unique_ptr<WaveBlockDecoder> decoder_;
    WaveFormat destination_;
};
