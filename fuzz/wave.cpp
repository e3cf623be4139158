// Feeds a file to the RIFF WAVE reader, touches every sample byte it hands out, and
// converts whatever is not plain PCM as a static buffer would.
#include <cstdint>
#include <vector>

#include "game/sound/CAcm.h"
#include "game/sound/RiffWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RiffWave wave;
    if (wave.Parse(data, size) != RiffWave::kOk) return 0;
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < wave.SampleBytes(); ++i) sum = sum + wave.Samples()[i];
    if (wave.IsPlainPcm()) return 0;
    CAcm acm;
    if (acm.OpenFormat(wave.Format(), wave.FormatChunk(), wave.Samples(), wave.SampleBytes()) != 0) return 0;
    std::vector<uint8_t> pcm;
    acm.Convert(pcm);
    if (pcm.size() != acm.DestinationSize()) __builtin_trap();
    return 0;
}
