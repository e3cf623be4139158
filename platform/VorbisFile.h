// Ogg Vorbis decoding through libvorbisfile, reading the file through the caller's
// callbacks (the library's ov_* calls, keeping their results).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

struct VorbisCallbacks {
    size_t (*read)(void* ptr, size_t size, size_t count, void* source) = nullptr;
    // origin 0 from the start, 1 from the current position, 2 from the end; 0 or -1.
    int (*seek)(void* source, int64_t offset, int origin) = nullptr;
    int (*close)(void* source) = nullptr;
    long (*tell)(void* source) = nullptr;
};

class VorbisFile {
public:
    VorbisFile();
    ~VorbisFile();
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    // ov_open_callbacks with an empty initial buffer: 0, or the library's negative code.
    int Open(void* source, const VorbisCallbacks& callbacks);
    bool IsOpen() const { return open_; }
    int Channels() const;
    long Rate() const;
    // Number of comments of the stream.
    int CommentCount() const;
    // Length in samples of all logical streams (ov_pcm_total(-1)); negative on error.
    int64_t PcmTotal() const;
    // Up to `length` bytes of little-endian signed 16-bit PCM: the count, 0 at the end, or
    // a negative code for a gap in the data.
    long Read(char* buffer, int length);
    int PcmSeek(int64_t sample);
    int TimeSeek(double seconds);
    // ov_clear; the file may be opened again.
    void Clear();

private:
    struct State;
    std::unique_ptr<State> state_;
    bool open_ = false;
};

}  // namespace platform
