/*
 * Opens an Ogg Vorbis image held in memory and serves it as 16-bit PCM. OpenStatic reads the
 * caller's bytes where they lie, while OpenStream first copies them into ownCopy_. Both close any
 * earlier stream before Open hands the library four static callbacks that read, seek and tell on
 * data_ at position_, with this object passed back as their source. Read pulls 4096-byte steps
 * from the library and keeps any excess in carry_ for the next call. Every member that touches the
 * stream or the carry takes lock_.
 */
#include "game/sound/COggVorbis.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "game/base/CLog.h"

namespace {
// The number of failed reads in a row that Read tolerates: the 64th consecutive error counts as
// the end of the data.
constexpr int kMaxGaps = 64;
}

int COggVorbis::OpenStatic(const uint8_t* data, size_t size)
{
    if (!data || size == 0) return 1;
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return 2;
    Close();
    return Open(data, size) ? 3 : 0;
}

int COggVorbis::OpenStream(const uint8_t* data, size_t size)
{
    if (!data || size == 0) return 1;
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return 2;
    Close();
    ownCopy_.assign(data, data + size);
    return Open(ownCopy_.data(), ownCopy_.size()) ? 1 : 0;
}

// 0 when open, else nonzero with everything closed.
int COggVorbis::Open(const uint8_t* data, size_t size)
{
    std::lock_guard<std::mutex> lock(lock_);
    data_ = data;
    size_ = size;
    position_ = 0;
    platform::VorbisCallbacks callbacks;
    callbacks.read = &COggVorbis::ReadMemory;
    callbacks.seek = &COggVorbis::SeekMemory;
    callbacks.close = &COggVorbis::CloseMemory;
    callbacks.tell = &COggVorbis::TellMemory;
    // A failed library open is recorded as -1 samples, so the check below rejects it along with a
    // bad format.
    const int64_t samples = file_.Open(this, callbacks) < 0 ? -1 : file_.PcmTotal();
    const int channels = file_.Channels();
    const long rate = file_.Rate();
    file_.CommentCount();  // counted, not used
    // The format must be playable and its length fit the 32-bit sizes of the buffers.
    const uint64_t bytes = samples > 0 ? uint64_t(samples) * 2 * uint64_t(channels) : 0;
    // Example: 44100 stereo samples give 44100 × 2 × 2 = 176400 bytes. The 64-bit product is
    // checked against the int32 maximum before it is narrowed into totalBytes_.
    if (samples < 0 || channels < 1 || channels > 2 || rate < 1000 || rate > 192000 ||
        bytes > std::numeric_limits<int32_t>::max()) {
        // A failure leaves nothing open, and it also drops a copy made by OpenStream.
        file_.Clear();
        data_ = nullptr;
        size_ = 0;
        ownCopy_.clear();
        return 1;
    }
    format_ = WaveFormat::Pcm16(static_cast<uint16_t>(channels), static_cast<uint32_t>(rate));
    totalBytes_ = static_cast<uint32_t>(bytes);
    carryBytes_ = 0;
    open_ = true;
    return 0;
}

int COggVorbis::Read(uint8_t* dst, size_t length, bool loop)
{
    // A stream of no samples asks for nothing, perhaps into no memory at all.
    if (length == 0) return 0;
    std::lock_guard<std::mutex> lock(lock_);
    if (!open_) {
        std::memset(dst, 0, length);
        return kEnd;
    }
    // A request the carry covers alone is served without decoding. For example, 100 bytes asked
    // with 150 carried takes 100, and the remaining 50 slide to the front.
    if (carryBytes_ >= length) {
        std::memcpy(dst, carry_, length);
        std::memmove(carry_, carry_ + length, carryBytes_ - length);
        carryBytes_ -= length;
        return 0;
    }
    std::memcpy(dst, carry_, carryBytes_);
    size_t filled = carryBytes_;
    carryBytes_ = 0;
    uint8_t block[kBlock];
    bool rewound = false;
    int gaps = 0;
    while (filled < length) {
        long got = file_.Read(reinterpret_cast<char*>(block), static_cast<int>(kBlock));
        // A gap in the data is passed over; a stream of nothing but errors ends.
        if (got < 0 && ++gaps < kMaxGaps) continue;
        if (got < 0) got = 0;
        gaps = 0;
        if (got == 0) {
            // Rewinding a stream that gives nothing at all would never end.
            if (loop && !rewound && file_.PcmSeek(0) == 0) {
                rewound = true;
                continue;
            }
            std::memset(dst + filled, 0, length - filled);
            // With loop, the rest is still zeroed, but 1 is returned because the seek back failed
            // or the rewound stream gave nothing.
            return loop ? 1 : kEnd;
        }
        rewound = false;
        const size_t bytes = static_cast<size_t>(got);
        // Example: a 5000-byte request with nothing carried takes a first 4096-byte step whole,
        // then 904 bytes of the next step, leaving 3192 in carry_.
        const size_t take = std::min(bytes, length - filled);
        std::memcpy(dst + filled, block, take);
        filled += take;
        if (take < bytes) {
            carryBytes_ = bytes - take;
            std::memcpy(carry_, block + take, carryBytes_);
        }
    }
    return 1;
}

int COggVorbis::SeekMs(uint32_t ms)
{
    std::lock_guard<std::mutex> lock(lock_);
    // The library seeks in seconds, so 1500 ms becomes 1.5.
    return file_.TimeSeek(ms / 1000.0);
}

void COggVorbis::ClearCarry()
{
    std::lock_guard<std::mutex> lock(lock_);
    carryBytes_ = 0;
}

void COggVorbis::Close()
{
    std::lock_guard<std::mutex> lock(lock_);
    file_.Clear();
    data_ = nullptr;
    size_ = 0;
    position_ = 0;
    ownCopy_.clear();
    ownCopy_.shrink_to_fit();
    open_ = false;
    format_ = WaveFormat{};
    totalBytes_ = 0;
    carryBytes_ = 0;
}

size_t COggVorbis::ReadMemory(void* ptr, size_t size, size_t count, void* source)
{
    auto* self = static_cast<COggVorbis*>(source);
    if (size == 0 || count == 0 || self->position_ >= self->size_) return 0;
    const size_t left = self->size_ - self->position_;
    // Only whole items are copied. With size 4, count 10 and 22 bytes left, 20 bytes go and 5 is
    // returned.
    const size_t bytes = count > left / size ? left - left % size : size * count;
    std::memcpy(ptr, self->data_ + self->position_, bytes);
    self->position_ += bytes;
    return bytes / size;
}

int COggVorbis::SeekMemory(void* source, int64_t offset, int origin)
{
    auto* self = static_cast<COggVorbis*>(source);
    // Only the low 32 bits of the offset are used, taken as signed.
    const int64_t low = static_cast<int32_t>(static_cast<uint32_t>(offset));
    int64_t target;
    switch (origin) {
    case 0: target = low; break;
    case 1: target = static_cast<int64_t>(self->position_) + low; break;
    case 2: target = static_cast<int64_t>(self->size_) + low; break;
    default:
        g_errorLog.Format("COggVorbis::fseek_memory\x82\xc5\x96\xb3\x8c\xf8\x82\xc8origin");  // "COggVorbis::fseek_memoryで無効なorigin"
        self->position_ = 0;
        return 0;
    }
    // A target before the start is refused and the position kept. A target past the end is
    // accepted, and ReadMemory then returns 0.
    if (target < 0) return -1;
    self->position_ = static_cast<size_t>(target);
    return 0;
}

int COggVorbis::CloseMemory(void*)
{
    // The memory either belongs to the caller or is freed by Close, so there is nothing to release
    // here.
    return 0;
}

long COggVorbis::TellMemory(void* source)
{
    return static_cast<long>(static_cast<COggVorbis*>(source)->position_);
}
