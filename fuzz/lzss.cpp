// Feeds a stream to the LZSS decoder; the first two bytes give the size asked for, so
// short, exact and over-long outputs are all reached. Every vector width the processor has
// must give the textbook decoder's bytes, and zeros after what the stream makes.
#include <cstdint>
#include <algorithm>
#include <vector>

#include "game/resources/LzssDecoder.h"
#include "tests/common/TextbookLzssDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t outputSize = data[0] | size_t{data[1]} << 8;
    std::vector<uint8_t> expected(outputSize, 0), output(outputSize);
    const size_t made = TextbookLzssDecode(data + 2, size - 2, expected.data(), expected.size());
    for (const lzss::Vectors widest : {lzss::Vectors::k512Bit, lzss::Vectors::k256Bit, lzss::Vectors::kNone}) {
        lzss::LimitVectors(widest);
        std::fill(output.begin(), output.end(), uint8_t{0xEE});
        if (lzss::Decode(data + 2, size - 2, output.data(), output.size()) != made) __builtin_trap();
        if (output != expected) __builtin_trap();
    }
    return 0;
}
