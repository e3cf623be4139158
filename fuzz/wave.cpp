// Feeds a file to the RIFF WAVE reader and touches every sample byte it hands out.
#include <cstdint>

#include "game/sound/RiffWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RiffWave wave;
    if (wave.Parse(data, size) != RiffWave::kOk) return 0;
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < wave.SampleBytes(); ++i) sum = sum + wave.Samples()[i];
    return 0;
}
