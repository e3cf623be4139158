// MP3 or WAVE data converted chunk by chunk into a ring of PCM for streaming buffers. The
// ring holds 32 chunks' PCM; each refill takes what it needs from the ring and converts
// more source into it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "game/sound/CAcm.h"

class CMp3 : public CAcm {
public:
    static constexpr int kEnd = 99;
    static constexpr uint32_t kRingChunks = 32;

    // MP3 as CAcm, or a RIFF "WAVE": 1 for data under 129 bytes, 4 and 5 for missing
    // "fmt " and "data" chunks, 6 for WAVE data that no conversion makes PCM. Converted
    // WAVE data are taken a block at a time.
    int Open(const uint8_t* data, size_t size) override;
    // Opens a copy of the data and fills the ring: 1 when the data cannot be opened or are
    // shorter than the ring.
    int OpenStream(const uint8_t* data, size_t size);
    // Delivers `demand` bytes and refills the ring: the refill's code (0 filled, 1 no ring,
    // 2 ring full), or kEnd when the end came without loop (the rest of dst is zero).
    int CopyPcm(uint8_t* dst, size_t demand, bool loop);
    // Back to the start of the source with an empty ring, refilled.
    void Rewind();
    const WaveFormat* Format() const { return DestinationFormat(); }
    uint32_t BytesPerSecond() const { return open_ ? destination_.avgBytesPerSec : 0; }
    void CloseStream();

private:
    int Fill(bool loop);

    std::mutex lock_;
    bool plainPcm_ = false;
    size_t chunkSize_ = 0;
    size_t sourcePosition_ = 0;
    std::vector<uint8_t> data_;
    std::vector<uint8_t> ring_;  // the valid bytes
    size_t ringSize_ = 0;
    bool hasRing_ = false;
};
