// Row kernels of the table blend (out = under + floor(over a/255) - floor(under a/255)),
// in a scalar reference form and vector forms that give the same bytes. The vector forms
// are chosen once, at run time, from what the processor offers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// n bytes, one weight for all. `out` may be `under`.
using BlendBytesFn = void (*)(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n,
                              uint8_t weight);
// `pixels` 4-byte pixels, one weight per pixel applied to all four bytes. `out` may be `under`.
using BlendPixels32Fn = void (*)(uint8_t* out, const uint8_t* under, const uint8_t* over,
                                 const uint8_t* weights, size_t pixels);

struct BlendKernels {
    const char* name;
    BlendBytesFn blendBytes;
    BlendPixels32Fn blendPixels32;
};

// The scalar reference.
const BlendKernels& ScalarBlendKernels();
// Every kernel set this processor can run, the reference first.
std::vector<const BlendKernels*> SupportedBlendKernels();
// The fastest supported set, chosen on first use.
const BlendKernels& ActiveBlendKernels();
