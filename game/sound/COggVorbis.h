// Ogg Vorbis from memory: a whole file image read through callbacks by libvorbisfile and
// delivered as 16-bit PCM in requests of any length, with what a 4096-byte decode step
// gives beyond a request carried to the next one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "game/sound/WaveFormat.h"
#include "platform/VorbisFile.h"

class COggVorbis {
public:
    static constexpr int kEnd = 99;
    static constexpr size_t kBlock = 4096;

    COggVorbis() = default;
    ~COggVorbis() { Close(); }
    COggVorbis(const COggVorbis&) = delete;
    COggVorbis& operator=(const COggVorbis&) = delete;

    // Reads the caller's memory, which must outlive the decoder: 1 no data, 2 not "OggS",
    // 3 refused by the library, 0 open.
    int OpenStatic(const uint8_t* data, size_t size);
    // As OpenStatic on a copy of its own: 1 no data or refused, 2 not "OggS".
    int OpenStream(const uint8_t* data, size_t size);
    bool IsOpen() const { return open_; }
    const WaveFormat* Format() const { return open_ ? &format_ : nullptr; }
    uint32_t TotalBytes() const { return open_ ? totalBytes_ : 0; }
    // Fills dst with exactly `length` bytes: 0 or 1 with sound, kEnd when the end came
    // without loop (the rest is zero). With loop the sound goes on from its first sample.
    int Read(uint8_t* dst, size_t length, bool loop);
    int SeekMs(uint32_t ms);
    void ClearCarry();
    void Close();

    // The memory callbacks handed to the library, with the decoder as their source.
    static size_t ReadMemory(void* ptr, size_t size, size_t count, void* source);
    static int SeekMemory(void* source, int64_t offset, int origin);
    static int CloseMemory(void* source);
    static long TellMemory(void* source);

private:
    int Open(const uint8_t* data, size_t size);

    std::mutex lock_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t position_ = 0;
    std::vector<uint8_t> ownCopy_;
    bool open_ = false;
    platform::VorbisFile file_;
    WaveFormat format_;
    uint32_t totalBytes_ = 0;
    uint8_t carry_[kBlock] = {};
    size_t carryBytes_ = 0;
};
