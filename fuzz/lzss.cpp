// Feeds a stream to the LZSS decoder; the first two bytes give the size asked for, so
// short, exact and over-long outputs are all reached.
#include <cstdint>
#include <vector>

#include "game/resources/LzssDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t outputSize = data[0] | size_t{data[1]} << 8;
    std::vector<uint8_t> output(outputSize);
    const size_t produced = lzss::Decode(data + 2, size - 2, output.data(), output.size());
    if (produced > outputSize) __builtin_trap();
    for (size_t i = produced; i < outputSize; ++i)
        if (output[i] != 0) __builtin_trap();
    return 0;
}
