/*
 * Prepares and runs conversion to 16-bit PCM from either an MP3 or a WAVE source. Each open path
 * closes first, records the source pointer and length, and computes the expected destination size.
 * Convert then decodes the whole source through Decode, which uses the WAVE conversion when it is
 * open and the MPEG decoder otherwise.
 */
#include "game/sound/CAcm.h"

#include "game/base/CLog.h"

namespace {
// Samples per channel in one frame of layer I, and of layers II and III.
uint32_t SamplesPerFrame(int layer)
{
    return layer == 1 ? 384 : 1152;
}
}  // namespace

int CAcm::Open(const uint8_t* data, size_t size)
{
    // Closing first means a failed open leaves nothing open.
    Close();
    const MpegStreamLayout::Result result = layout_.Recognise(data, size);
    if (result == MpegStreamLayout::kBadLayer)
        g_errorLog.Format("CAcm::Open MP3\x82\xaa\x96\xb3\x8c\xf8\x82\xc8\x83\x8c\x83\x43\x83\x84");  // "CAcm::Open MP3が無効なレイヤ"
    // On any failure, Open returns Recognise's result unchanged.
    if (result != MpegStreamLayout::kOk) return result;
    // The decoder is handed whole frames, their headers included.
    return OpenFormat(layout_.format, data + layout_.frameOffset, layout_.endOffset - layout_.frameOffset);
}

int CAcm::OpenFormat(const MpegLayer3Format& format, const uint8_t* source, size_t sourceLength)
{
    Close();
    destination_ = WaveFormat::Pcm16(format.channels, format.samplesPerSec);
    if (!decoder_.Open(format.samplesPerSec, format.channels)) return 1;
    // The frame count rounds up: 1000 bytes with blockSize 418 give 3 frames. For layer III with a
    // blockAlign of 4, that is 3 * 1152 * 4 = 13824 bytes. A zero blockSize gives 0 frames and
    // therefore code 4.
    const uint64_t frames = format.blockSize ? (sourceLength + format.blockSize - 1) / format.blockSize : 0;
    const uint64_t bytes = frames * SamplesPerFrame(layout_.layer) * destination_.blockAlign;
    // Sizes above 0x7FFFFFFF are refused, so the count fits a signed 32-bit range.
    if (bytes == 0 || bytes > 0x7FFFFFFF) {
        decoder_.Close();
        return 4;
    }
    destinationSize_ = static_cast<uint32_t>(bytes);
    source_ = source;
    sourceLength_ = sourceLength;
    open_ = true;
    return 0;
}

int CAcm::OpenFormat(const WaveFormat& format, std::span<const uint8_t> formatChunk, const uint8_t* source,
                     size_t sourceLength)
{
    Close();
    if (!wave_.Open(format, formatChunk)) return 1;
    const uint64_t bytes = wave_.ConvertedBytes(sourceLength);
    if (bytes == 0 || bytes > 0x7FFFFFFF) {
        wave_.Close();
        return 4;
    }
    destination_ = wave_.Destination();
    destinationSize_ = static_cast<uint32_t>(bytes);
    source_ = source;
    sourceLength_ = sourceLength;
    open_ = true;
    return 0;
}

int CAcm::Convert(std::vector<uint8_t>& dst)
{
    if (!open_) return 1;
    dst.clear();
    dst.reserve(destinationSize_);
    Decode(source_, sourceLength_, dst);
    // An empty result counts as failure 3 even though decoding ran.
    return dst.empty() ? 3 : 0;
}

bool CAcm::Decode(const uint8_t* data, size_t length, std::vector<uint8_t>& out)
{
    // While the WAVE conversion is open it takes precedence, and the result is always true.
    if (wave_.IsOpen()) {
        wave_.Convert(data, length, out);
        return true;
    }
    return decoder_.Decode(data, length, out);
}

bool CAcm::RestartDecoder()
{
    // WAVE blocks carry their own decoder state.
    if (wave_.IsOpen()) return true;
    // Reopening with the destination's rate and channel count starts a new MPEG stream.
    return decoder_.Open(destination_.samplesPerSec, destination_.channels);
}

void CAcm::Close()
{
    decoder_.Close();
    wave_.Close();
    source_ = nullptr;
    sourceLength_ = 0;
    destination_ = WaveFormat{};
    destinationSize_ = 0;
    open_ = false;
}
