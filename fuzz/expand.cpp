// Expands arbitrary bytes as compressor output: bounded output, no endless expansion.
#include <cstdint>
#include <vector>

#include "install/data/compManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A 4 MiB cap; expansion may not exceed it, a failed expansion must leave the output empty,
    // and a successful one must come back unchanged after Compress and a second Expand.
    constexpr size_t kLimit = size_t{1} << 22;
    std::vector<uint8_t> out;
    const auto result = compManager::Expand(data, size, out, kLimit);
    if (out.size() > kLimit || (result != compManager::kOk && !out.empty()))
        __builtin_trap();
    if (result == compManager::kOk) {
        const auto again = compManager::Compress(out.data(), out.size());
        std::vector<uint8_t> back;
        if (compManager::Expand(again.data(), again.size(), back, kLimit) != compManager::kOk || back != out)
            __builtin_trap();
    }
    return 0;
}
