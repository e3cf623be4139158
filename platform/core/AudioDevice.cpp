/*
 * Decides which PCM formats can be played: mono or stereo, 8 or 16 bits, from 1000 to 192000
 * samples per second inclusive.
 */
#include "platform/AudioDevice.h"

namespace platform {

bool PcmFormat::IsPlayable() const
{
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           samplesPerSec >= 1000 && samplesPerSec <= 192000;
}

}  // namespace platform
