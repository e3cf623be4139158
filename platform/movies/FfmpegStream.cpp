/*
 * Wraps one demuxer and one decoder for a single stream chosen from a file. Open picks the best
 * stream of the asked type, marks every other stream discarded and opens a bit-exact,
 * single-threaded decoder for it. NextFrame feeds that stream's packets to the decoder until a
 * frame comes out, and at end of file sends a null packet to drain the frames still held. ToMs
 * turns the stream's time stamps into milliseconds from its start.
 */
#include "platform/movies/FfmpegStream.h"

namespace platform {

FfmpegStream::~FfmpegStream()
{
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool FfmpegStream::Open(const std::string& nativePath, AVMediaType type)
{
    if (avformat_open_input(&format_, nativePath.c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(format_, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    index_ = av_find_best_stream(format_, type, -1, -1, &decoder, 0);
    if (index_ < 0 || !decoder) return false;
    // Packets of discarded streams are skipped by the demuxer, so only the chosen stream reaches
    // the decoder.
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (int(i) != index_) format_->streams[i]->discard = AVDISCARD_ALL;
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, Stream()->codecpar) < 0) return false;
    // The same file gives the same pictures on every machine, so golden frames hold.
    codec_->flags |= AV_CODEC_FLAG_BITEXACT;
    codec_->thread_count = 1;
    packet_ = av_packet_alloc();
    return packet_ && avcodec_open2(codec_, decoder, nullptr) >= 0;
}

bool FfmpegStream::NextFrame(AVFrame* frame)
{
    while (!ended_) {
        const int received = avcodec_receive_frame(codec_, frame);
        if (received >= 0) return true;
        // EAGAIN means the decoder wants more input; any other error, or EAGAIN once draining,
        // ends the stream for good.
        if (received != AVERROR(EAGAIN) || draining_) {
            ended_ = true;
            break;
        }
        const int read = av_read_frame(format_, packet_);
        // At end of file the null packet puts the decoder into draining, and the next rounds
        // receive its remaining frames.
        if (read < 0) {
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        // A packet the decoder refuses is dropped; it goes on with the next one.
        if (packet_->stream_index == index_) avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
    }
    return false;
}

int64_t FfmpegStream::ToMs(int64_t timestamp) const
{
    if (timestamp == AV_NOPTS_VALUE) return 0;
    int64_t start = Stream()->start_time;
    if (start == AV_NOPTS_VALUE) start = 0;
    // With time base 1/90000 and a start of 0, a stamp of 180000 gives 2000 ms.
    return av_rescale_q(timestamp - start, Stream()->time_base, AVRational{1, 1000});
}

}  // namespace platform
