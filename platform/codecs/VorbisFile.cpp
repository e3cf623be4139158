/*
 * Wraps libvorbisfile behind an opaque State, so callers never see its types. Open binds the
 * caller's source and callbacks to a stream, and the open_ flag then gates every query, read and
 * seek; without an open stream they return 0 or -1 and do not touch the file. Clear, run by Open
 * and the destructor, releases the stream only when an open succeeded.
 */
#include "platform/VorbisFile.h"

#include <vorbis/vorbisfile.h>

namespace platform {

struct VorbisFile::State {
    OggVorbis_File file{};
};

VorbisFile::VorbisFile() : state_(std::make_unique<State>()) {}

VorbisFile::~VorbisFile()
{
    Clear();
}

int VorbisFile::Open(void* source, const VorbisCallbacks& callbacks)
{
    Clear();
    ov_callbacks ov{};
    ov.read_func = callbacks.read;
    ov.seek_func = callbacks.seek;  // ogg_int64_t is int64_t
    ov.close_func = callbacks.close;
    ov.tell_func = callbacks.tell;
    const int result = ov_open_callbacks(source, &state_->file, nullptr, 0, ov);
    // A failed open leaves nothing to clear.
    open_ = result >= 0;
    return result;
}

int VorbisFile::Channels() const
{
    const vorbis_info* info = open_ ? ov_info(&state_->file, -1) : nullptr;
    return info ? info->channels : 0;
}

long VorbisFile::Rate() const
{
    const vorbis_info* info = open_ ? ov_info(&state_->file, -1) : nullptr;
    return info ? info->rate : 0;
}

int VorbisFile::CommentCount() const
{
    const vorbis_comment* comment = open_ ? ov_comment(&state_->file, -1) : nullptr;
    return comment ? comment->comments : 0;
}

int64_t VorbisFile::PcmTotal() const
{
    return open_ ? ov_pcm_total(&state_->file, -1) : -1;
}

long VorbisFile::Read(char* buffer, int length)
{
    if (!open_) return 0;
    int section = 0;
    // Requests 16-bit signed little-endian samples; the result is bytes written, 0 at end of
    // stream or a negative library error, and the section number is discarded.
    return ov_read(&state_->file, buffer, length, 0 /* little-endian */, 2, 1 /* signed */, &section);
}

int VorbisFile::PcmSeek(int64_t sample)
{
    return open_ ? ov_pcm_seek(&state_->file, sample) : -1;
}

int VorbisFile::TimeSeek(double seconds)
{
    return open_ ? ov_time_seek(&state_->file, seconds) : -1;
}

void VorbisFile::Clear()
{
    if (open_) ov_clear(&state_->file);
    open_ = false;
}

}  // namespace platform
