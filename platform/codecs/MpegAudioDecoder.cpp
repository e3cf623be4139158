/*
 * Decodes MPEG audio pushed in by the caller through an mpg123 feed-mode handle into signed 16-bit
 * PCM in one fixed rate and layout. Open must run first: it starts the library once per process,
 * calls Close and stores the new handle as an untyped pointer, which Handle casts back for each
 * call. Decode appends whatever PCM is ready, and Close, also run by the destructor, frees the
 * handle.
 */
#include "platform/MpegAudioDecoder.h"

#include <mpg123.h>

#include <mutex>

namespace platform {
namespace {
mpg123_handle* Handle(void* handle)
{
    return static_cast<mpg123_handle*>(handle);
}
}  // namespace

MpegAudioDecoder::~MpegAudioDecoder()
{
    Close();
}

bool MpegAudioDecoder::Open(long rate, int channels)
{
    Close();
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) return false;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // All formats are cleared and then only the requested one is allowed, so that is the only
    // output format accepted; any channel count other than 1 asks for stereo.
    if (mpg123_format_none(handle) != MPG123_OK ||
        mpg123_format(handle, rate, channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_open_feed(handle) != MPG123_OK) {
        mpg123_delete(handle);
        return false;
    }
    handle_ = handle;
    return true;
}

bool MpegAudioDecoder::Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    if (!handle_) return false;
    if (size > 0 && mpg123_feed(Handle(handle_), data, size) != MPG123_OK) return false;
    unsigned char block[16384];
    // Reading repeats until the library asks for more input, so one call may append several
    // blocks; a call with size 0 only drains earlier input.
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(Handle(handle_), block, sizeof block, &done);
        out.insert(out.end(), block, block + done);
        if (result == MPG123_OK || result == MPG123_NEW_FORMAT) continue;
        // Damaged frames are skipped by the library; only a hard error ends the stream.
        return result == MPG123_NEED_MORE || result == MPG123_DONE;
    }
}

void MpegAudioDecoder::Close()
{
    if (handle_) {
        mpg123_close(Handle(handle_));
        mpg123_delete(Handle(handle_));
    }
    handle_ = nullptr;
}

}  // namespace platform
