// MIRTH_BENCH_TIER names the vector tier a benchmark measures ("scalar", "sse2", "avx2",
// "avx512"), so that the narrower tiers can be measured on a processor that has wider ones.
// Unset, the benchmark measures what the game would use.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/graphics/BlendKernels.h"
#include "game/resources/LzssDecoder.h"

// Applies the chosen tier; false when this processor cannot run it.
inline bool ApplyChosenTier()
{
    const char* tier = std::getenv("MIRTH_BENCH_TIER");
    if (!tier || !*tier) return true;
    if (!UseBlendKernels(tier)) {
        std::fprintf(stderr, "MIRTH_BENCH_TIER=%s: not a tier this processor runs\n", tier);
        return false;
    }
    lzss::LimitVectors(std::strcmp(tier, "avx512") == 0 ? lzss::Vectors::k512Bit
                       : std::strcmp(tier, "avx2") == 0 ? lzss::Vectors::k256Bit
                                                        : lzss::Vectors::kNone);
    return true;
}
