// One elementary stream of a movie file read through its own demuxer, so that pictures and
// sound are each read at their own pace. Hands out decoded frames in order.
#pragma once
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace platform {

class FfmpegStream {
public:
    FfmpegStream() = default;
    ~FfmpegStream();
    FfmpegStream(const FfmpegStream&) = delete;
    FfmpegStream& operator=(const FfmpegStream&) = delete;

    // Opens the best stream of `type` in the file; false when there is none or its codec
    // cannot be opened.
    bool Open(const std::string& nativePath, AVMediaType type);
    // The next decoded frame into `frame`; false at the end of the stream or on an error.
    bool NextFrame(AVFrame* frame);
    AVCodecContext* Codec() const { return codec_; }
    AVFormatContext* Format() const { return format_; }
    AVStream* Stream() const { return format_->streams[index_]; }
    // Milliseconds from the start for a time stamp in the stream's time base.
    int64_t ToMs(int64_t timestamp) const;

private:
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    int index_ = -1;
    bool draining_ = false;
    bool ended_ = false;
};

}  // namespace platform
