#include "game/sound/WaveConversion.h"

#include <algorithm>
#include <cstring>

#include "game/base/LittleEndian.h"
#include "game/sound/ImaAdpcm.h"
#include "game/sound/MsAdpcm.h"
#include "game/sound/PcmTo16.h"

namespace {
constexpr size_t kExtensibleBytes = 40;  // the 18 of the basic header and 22 of extension
constexpr size_t kSubFormatOffset = 24;
// The sub-format is a GUID whose first two bytes are a format tag and the rest fixed.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The tag that says how the samples are coded: an extensible header's sub-format, or 0
// when the header is cut or names something else.
uint16_t CodingTag(uint16_t formatTag, std::span<const uint8_t> chunk)
{
    if (formatTag != WaveConversion::kExtensible) return formatTag;
    if (chunk.size() < kExtensibleBytes ||
        std::memcmp(chunk.data() + kSubFormatOffset + 2, kSubFormatTail, sizeof kSubFormatTail) != 0)
        return 0;
    return ReadLe16(chunk.data() + kSubFormatOffset);
}
}  // namespace

bool WaveConversion::Open(const WaveFormat& format, std::span<const uint8_t> formatChunk)
{
    Close();
    destination_ = WaveFormat::Pcm16(format.channels, format.samplesPerSec);
    if (!destination_.Pcm().IsPlayable()) return false;
    const bool extensible = format.formatTag == kExtensible;
    switch (CodingTag(format.formatTag, formatChunk)) {
    case kPcm: decoder_ = PcmTo16::Create(format, false); break;
    case kFloat: decoder_ = PcmTo16::Create(format, true); break;
    // An extensible header has no room for a coefficient table: the standard one is meant.
    case kMsAdpcm: decoder_ = MsAdpcm::Create(format, extensible ? std::span<const uint8_t>() : formatChunk); break;
    case kImaAdpcm: decoder_ = ImaAdpcm::Create(format); break;
    default: break;
    }
    return decoder_ != nullptr;
}

uint64_t WaveConversion::ConvertedBytes(size_t sourceBytes) const
{
    if (!decoder_) return 0;
    const size_t block = decoder_->BlockBytes();
    const uint64_t frames = uint64_t{sourceBytes / block} * decoder_->FramesIn(block) +
                            decoder_->FramesIn(sourceBytes % block);
    return frames * destination_.blockAlign;
}

void WaveConversion::Convert(const uint8_t* source, size_t sourceBytes, std::vector<uint8_t>& out) const
{
    if (!decoder_) return;
    size_t at = out.size();
    out.resize(at + ConvertedBytes(sourceBytes));
    const size_t block = decoder_->BlockBytes();
    for (size_t done = 0; done < sourceBytes; done += block) {
        const size_t bytes = std::min(block, sourceBytes - done);
        decoder_->Decode(source + done, bytes, out.data() + at);
        at += decoder_->FramesIn(bytes) * destination_.blockAlign;
    }
}

void WaveConversion::Close()
{
    decoder_.reset();
    destination_ = WaveFormat{};
}
