#include "game/sound/CMp3.h"

#include <algorithm>
#include <cstring>

#include "game/base/CLog.h"
#include "game/sound/RiffWave.h"

namespace {
// PCM is taken in chunks of whole blocks near this size, so that a refill does not go
// back to the source for every sample.
constexpr size_t kWaveChunkBytes = 4096;
}  // namespace

int CMp3::Open(const uint8_t* data, size_t size)
{
    Close();
    plainPcm_ = false;
    RiffWave wave;
    const RiffWave::Result parsed = wave.Parse(data, size);
    if (parsed != RiffWave::kNotWave) {
        if (parsed != RiffWave::kOk) return parsed;
        if (!wave.IsPlainPcm()) {
            if (OpenFormat(wave.Format(), wave.FormatChunk(), wave.Samples(), wave.SampleBytes()) != 0) return 6;
            // One block a chunk, as a block is what decodes alone.
            chunkSize_ = Wave().SourceBlockBytes();
            destinationSize_ = static_cast<uint32_t>(Wave().ConvertedBytes(chunkSize_));
            return 0;
        }
        plainPcm_ = true;
        destination_ = wave.Format();
        chunkSize_ = std::max<size_t>(1, kWaveChunkBytes / destination_.blockAlign) * destination_.blockAlign;
        destinationSize_ = static_cast<uint32_t>(chunkSize_);
        source_ = wave.Samples();
        sourceLength_ = wave.SampleBytes();
        open_ = true;
        return 0;
    }
    if (!data || size < 129) return 1;
    const MpegStreamLayout::Result result = layout_.Recognise(data, size);
    if (result != MpegStreamLayout::kOk) return result;
    chunkSize_ = size_t{10} * layout_.format.blockSize;
    const int opened = OpenFormat(layout_.format, data + layout_.frameOffset, chunkSize_ - 4);
    if (opened != 0) return opened;
    // The source is the whole sound; a chunk's PCM is what OpenFormat expects of one chunk.
    sourceLength_ = layout_.endOffset - layout_.frameOffset;
    return 0;
}

int CMp3::OpenStream(const uint8_t* data, size_t size)
{
    CloseStream();
    std::lock_guard<std::mutex> lock(lock_);
    if (!data || size == 0) return 1;
    data_.assign(data, data + size);
    if (Open(data_.data(), data_.size()) != 0) {
        data_.clear();
        return 1;
    }
    ringSize_ = size_t{kRingChunks} * destinationSize_;
    if (sourceLength_ < ringSize_) {
        // Too short to keep the ring full: such sounds play from static buffers.
        Close();
        data_.clear();
        return 1;
    }
    ring_.clear();
    ring_.reserve(ringSize_ + destinationSize_);
    hasRing_ = true;
    sourcePosition_ = 0;
    Fill(false);
    return 0;
}

// Under the lock.
int CMp3::Fill(bool loop)
{
    if (!hasRing_) return 1;
    int result = 2;
    while (ringSize_ - std::min(ringSize_, ring_.size()) >= destinationSize_) {
        const size_t take = std::min(chunkSize_, sourceLength_ - sourcePosition_);
        const size_t before = ring_.size();
        if (plainPcm_)
            ring_.insert(ring_.end(), source_ + sourcePosition_, source_ + sourcePosition_ + take);
        else if (take > 0 && !Decode(source_ + sourcePosition_, take, ring_))
            ring_.resize(before);
        sourcePosition_ += take;
        if (take < chunkSize_) {
            g_errorLog.Format("Mp3File\x82\xcc\x8f\x49\x92\x5b\x82\xc9\x97\x88\x82\xc4\x82\xe9\x82\xe0\x82\xe6\x82\xa4");  // "Mp3Fileの終端に来てるもよう"
            if (loop) {
                sourcePosition_ = 0;
                if (!plainPcm_) RestartDecoder();
            }
            return 0;
        }
        // A whole chunk that gives no sound ends the refill.
        if (ring_.size() == before) return 3;
        result = 0;
    }
    return result;
}

int CMp3::CopyPcm(uint8_t* dst, size_t demand, bool loop)
{
    std::lock_guard<std::mutex> lock(lock_);
    if (!hasRing_) {
        std::memset(dst, 0, demand);
        return kEnd;
    }
    while (ring_.size() < demand) {
        g_errorLog.Format("CMp3::CopyPcm\x82\xc5\x97\x4c\x8c\xf8\x82\xc8\x83\x6f\x83\x62\x83\x74\x83\x40\x83\x54\x83\x43\x83\x59\x82\xe6\x82\xe8\x91\xe5\x82\xab\x82\xa2\x83\x54\x83\x43\x83\x59\x82\xf0\x97\x76\x8b\x81\x82\xb3\x82\xea\x82\xbd ValidSize %d demandSize %d",  // "CMp3::CopyPcmで有効なバッファサイズより大きいサイズを要求された ValidSize %d demandSize %d"
                          static_cast<int>(ring_.size()), static_cast<int>(demand));
        std::memcpy(dst, ring_.data(), ring_.size());
        dst += ring_.size();
        demand -= ring_.size();
        ring_.clear();
        Fill(loop);
        if (ring_.empty()) {
            // Silence rather than what the buffer held before.
            std::memset(dst, 0, demand);
            return kEnd;
        }
    }
    std::memcpy(dst, ring_.data(), demand);
    ring_.erase(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(demand));
    return Fill(loop);
}

void CMp3::Rewind()
{
    std::lock_guard<std::mutex> lock(lock_);
    if (!hasRing_) return;
    sourcePosition_ = 0;
    ring_.clear();
    if (!plainPcm_) RestartDecoder();
    Fill(false);
}

void CMp3::CloseStream()
{
    std::lock_guard<std::mutex> lock(lock_);
    Close();
    data_.clear();
    data_.shrink_to_fit();
    ring_.clear();
    ring_.shrink_to_fit();
    ringSize_ = 0;
    hasRing_ = false;
    sourcePosition_ = 0;
}
