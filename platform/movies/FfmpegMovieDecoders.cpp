/*
 * Plays a movie file through FFmpeg by opening it twice, once for its video stream and once for
 * its audio stream, each through its own FfmpegStream. DecodeFrame pulls pictures until the next
 * one falls after the requested time, keeps that one in pending_ for a later call, and converts
 * each due picture to 0x00RRGGBB words with swscale. ReadAudio drains pcm_, a byte queue that
 * DecodeAudio refills with stereo signed 16-bit samples resampled to kMovieAudioRate. Open must
 * succeed before any other call; a movie whose audio cannot be opened or resampled still opens,
 * with HasAudio false.
 */
#include "platform/movies/FfmpegMovieDecoders.h"

#include <algorithm>
#include <deque>

#include "platform/Files.h"
#include "platform/movies/FfmpegStream.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

// Larger pictures are refused rather than allocated.
constexpr int kMaxSide = 4096;

class FfmpegMovieDecoder : public MovieDecoder {
public:
    ~FfmpegMovieDecoder() override
    {
        av_frame_free(&pending_);
        av_frame_free(&audioFrame_);
        sws_freeContext(scaler_);
        swr_free(&resampler_);
    }

    bool Open(const std::string& path)
    {
        if (!video_.Open(path, AVMEDIA_TYPE_VIDEO)) return false;
        width_ = video_.Codec()->width;
        height_ = video_.Codec()->height;
        // Zero, negative or oversized sides refuse the movie here, so Convert's buffer never
        // exceeds 4096 x 4096 words.
        if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) return false;
        pending_ = av_frame_alloc();
        audioFrame_ = av_frame_alloc();
        if (!pending_ || !audioFrame_) return false;
        const AVFormatContext* format = video_.Format();
        // The container duration is in microseconds, so dividing by 1000 gives milliseconds:
        // 90,000,000 becomes 90,000 ms. Without it, the stream's own duration is converted through
        // ToMs instead; either value is capped at UINT32_MAX.
        if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            durationMs_ = uint32_t(std::min<int64_t>(format->duration / 1000, UINT32_MAX));
        else if (video_.Stream()->duration != AV_NOPTS_VALUE)
            durationMs_ = uint32_t(std::clamp<int64_t>(video_.ToMs(video_.Stream()->duration), 0, UINT32_MAX));
        // Audio that fails to open or to get a resampler does not fail Open; HasAudio then reports
        // false.
        hasAudio_ = audio_.Open(path, AVMEDIA_TYPE_AUDIO) && OpenResampler();
        return true;
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    uint32_t DurationMs() const override { return durationMs_; }
    bool VideoEnded() const override { return videoEnded_; }
    bool HasAudio() const override { return hasAudio_; }

    bool DecodeFrame(uint32_t ms, std::vector<uint32_t>& pixels) override
    {
        bool shown = false;
        // Each round decodes a picture if none is held, stops once that picture is still in the
        // future, and otherwise converts and drops it. At ms 100 with pictures at 33, 66, 100 and
        // 133, three are converted in turn, pixels ends up holding the one at 100, and 133 stays
        // pending.
        while (!videoEnded_) {
            if (!havePending_) {
                if (!video_.NextFrame(pending_)) {
                    videoEnded_ = true;
                    break;
                }
                havePending_ = true;
            }
            if (video_.ToMs(pending_->best_effort_timestamp) > int64_t(ms)) break;
            // Convert is called before the || so every due picture is converted; shown stays true
            // once any conversion has worked.
            shown = Convert(*pending_, pixels) || shown;
            av_frame_unref(pending_);
            havePending_ = false;
        }
        return shown;
    }

    size_t ReadAudio(uint8_t* out, size_t size) override
    {
        // Rounded down to whole sample frames so no frame's bytes are split between calls: with a
        // block of 4 bytes, a request of 10 becomes 8.
        size -= size % kMovieAudioBlock;
        size_t written = 0;
        while (written < size) {
            // The queue is refilled only once empty; when decoding has nothing more, the loop
            // stops and fewer bytes than asked are returned.
            if (pcm_.empty() && !DecodeAudio()) break;
            const size_t n = std::min(size - written, pcm_.size());
            std::copy_n(pcm_.begin(), n, out + written);
            pcm_.erase(pcm_.begin(), pcm_.begin() + ptrdiff_t(n));
            written += n;
        }
        return written;
    }

private:
    bool Convert(const AVFrame& frame, std::vector<uint32_t>& pixels)
    {
        // A picture whose size differs from the one opened is skipped, since the buffer and the
        // scaler are set up for width_ x height_ only.
        if (frame.width != width_ || frame.height != height_) return false;
        // Source and destination sizes are equal, so only the pixel format is converted;
        // sws_getCachedContext reuses scaler_ while the source format stays the same and builds a
        // new one when it changes.
        scaler_ = sws_getCachedContext(scaler_, width_, height_, AVPixelFormat(frame.format), width_, height_,
                                       AV_PIX_FMT_BGRA, SWS_POINT | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr,
                                       nullptr, nullptr);
        if (!scaler_) return false;
        pixels.resize(size_t(width_) * size_t(height_));
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
        int pitches[4] = {width_ * 4, 0, 0, 0};
        if (sws_scale(scaler_, frame.data, frame.linesize, 0, height_, planes, pitches) != height_) return false;
        // Clearing the alpha byte leaves the same 0x00RRGGBB layout that the JPEG decoder
        // produces.
        for (uint32_t& p : pixels) p &= 0x00FFFFFFu;  // BGRA in memory is 0xAARRGGBB here
        return true;
    }

    bool OpenResampler()
    {
        const AVCodecContext* codec = audio_.Codec();
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        AVChannelLayout in{};
        // An unspecified or empty input layout is replaced by the default layout for its channel
        // count, taking at least one channel, so the resampler gets a layout it can mix down to
        // stereo.
        if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec->ch_layout.nb_channels <= 0)
            av_channel_layout_default(&in, std::max(codec->ch_layout.nb_channels, 1));
        else if (av_channel_layout_copy(&in, &codec->ch_layout) < 0)
            return false;
        const int result = swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16, int(kMovieAudioRate), &in,
                                               codec->sample_fmt, codec->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        // A zero or negative input rate is refused before swr_init; in has already been released
        // on every path past the copy.
        return result >= 0 && codec->sample_rate > 0 && swr_init(resampler_) >= 0;
    }

    // Appends the next decoded piece of sound to pcm_; false at the end.
    bool DecodeAudio()
    {
        uint8_t* converted = nullptr;
        // Loops until a round yields samples, since a frame may give none while the resampler
        // holds them back.
        while (!audioEnded_) {
            int outSamples = 0;
            if (audio_.NextFrame(audioFrame_)) {
                outSamples = swr_get_out_samples(resampler_, audioFrame_->nb_samples);
            } else {
                audioEnded_ = true;  // what the resampler still holds comes out now
                outSamples = swr_get_out_samples(resampler_, 0);
            }
            // With nothing to convert the loop tries the next frame; after the end it exits
            // through audioEnded_.
            if (outSamples <= 0) continue;
            if (av_samples_alloc(&converted, nullptr, 2, outSamples, AV_SAMPLE_FMT_S16, 0) < 0) return false;
            // After the end, a null input with zero samples asks swr_convert to flush what it
            // still holds.
            const uint8_t** in = audioEnded_ ? nullptr : const_cast<const uint8_t**>(audioFrame_->extended_data);
            const int inSamples = audioEnded_ ? 0 : audioFrame_->nb_samples;
            const int got = swr_convert(resampler_, &converted, outSamples, in, inSamples);
            av_frame_unref(audioFrame_);
            // got counts samples per channel, so the bytes appended are got times
            // kMovieAudioBlock.
            if (got > 0) pcm_.insert(pcm_.end(), converted, converted + size_t(got) * kMovieAudioBlock);
            av_freep(&converted);
            if (got > 0) return true;
        }
        return false;
    }

    FfmpegStream video_;
    FfmpegStream audio_;
    int width_ = 0;
    int height_ = 0;
    uint32_t durationMs_ = 0;
    AVFrame* pending_ = nullptr;  // the next picture, decoded but not yet due
    bool havePending_ = false;
    bool videoEnded_ = false;
    SwsContext* scaler_ = nullptr;
    bool hasAudio_ = false;
    bool audioEnded_ = false;
    AVFrame* audioFrame_ = nullptr;
    SwrContext* resampler_ = nullptr;
    std::deque<uint8_t> pcm_;
};

}  // namespace

std::unique_ptr<MovieDecoder> FfmpegMovieDecoders::Open(std::string_view enginePath)
{
    av_log_set_level(AV_LOG_ERROR);  // a damaged file is our failure to report, not the library's
    auto decoder = std::make_unique<FfmpegMovieDecoder>();
    // When Open fails at any step the half-built decoder is dropped, and its destructor frees what
    // had been allocated so far.
    if (!decoder->Open(NativePath(enginePath))) return nullptr;
    return decoder;
}

}  // namespace platform
