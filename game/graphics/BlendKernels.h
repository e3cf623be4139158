// Row kernels of the blends, keyed copies, additive sampling and zoomed alpha copies, in a scalar reference form and vector forms
// that give the same bytes. The vector forms are chosen once, at run time, from what the
// processor offers.
//
// Byte formats use the table blend (out = under + floor(over a/255) - floor(under a/255));
// 16-bit formats blend each field as (over w + under (256 - w)) >> 8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// n bytes, one weight for all. `out` may be `under`.
using BlendBytesFn = void (*)(uint8_t* out, const uint8_t* under, const uint8_t* over, size_t n,
                              uint8_t weight);
// `pixels` pixels of 3 or 4 bytes, one weight per pixel applied to all its bytes. `out` may
// be `under`.
using BlendPixelsFn = void (*)(uint8_t* out, const uint8_t* under, const uint8_t* over,
                               const uint8_t* weights, size_t pixels);
// 16-bit pixels, one field weight w (0..256) for all. `out` may be `under`.
using Blend16ConstantFn = void (*)(uint8_t* out, const uint8_t* under, const uint8_t* over,
                                   size_t pixels, uint32_t weight);
// 16-bit pixels, each weighted by the alpha-copy weight of its byte: 0 stays 0, any other a
// counts as a + 1. `out` may be `under`.
using Blend16PerPixelFn = void (*)(uint8_t* out, const uint8_t* under, const uint8_t* over,
                                   const uint8_t* weights, size_t pixels);
// Copies every pixel of `in` that is not pure green over `out`. `out` may be `in`, or lie
// before it in the same row (a copy moving left); never after it.
using KeyedCopyFn = void (*)(uint8_t* out, const uint8_t* in, size_t pixels);

// 4-byte pixels: out[i] += row[columns[i]] per byte, stopping at 255.
using AddSampled32Fn = void (*)(uint8_t* out, const uint8_t* row, const uint32_t* columns, size_t pixels);

// 4-byte pixels: out[i] = source pixel (y >> 16, x >> 16) with x = x0 + i stepX and
// y = y0 + i stepY (16.16), every position inside a source of `pitch` pixels a row. The
// positions and the pixel index fit 32 bits.
using SampleRow32Fn = void (*)(uint8_t* out, const uint8_t* source, int32_t pitch, int32_t x0, int32_t y0,
                               int32_t stepX, int32_t stepY, size_t pixels);

// The 8888 zoomed alpha copy: one source row filtered across (the scalar form is
// zoom::FilterRowScalar), and one destination row from two filtered source rows (the scalar
// form is zoom::CoverRowScalar; `coverage` may be null).
using ZoomFilterRowFn = void (*)(uint32_t* colour, uint8_t* coverage, uint8_t* firstAlpha, const uint8_t* pixels,
                                 const uint8_t* alpha, const uint32_t* left, const uint32_t* right,
                                 const uint32_t* fraction, size_t count);
using ZoomCoverRowFn = void (*)(uint8_t* out, uint8_t* coverage, const uint32_t* top, const uint32_t* bottom,
                                const uint8_t* topCoverage, const uint8_t* bottomCoverage,
                                const uint8_t* firstAlpha, uint32_t f, size_t pixels);

// The kernels of one 16-bit layout.
struct Packed16Kernels {
    Blend16ConstantFn blendConstant;
    Blend16PerPixelFn blendPerPixel;
    KeyedCopyFn keyedCopy;
};

struct BlendKernels {
    const char* name;
    BlendBytesFn blendBytes;
    BlendPixelsFn blendPixels24;
    BlendPixelsFn blendPixels32;
    KeyedCopyFn keyedCopy24;  // bytes B, G, R
    KeyedCopyFn keyedCopy32;  // bytes B, G, R, X; X is not compared
    AddSampled32Fn addSampled32;
    SampleRow32Fn sampleRow32;
    ZoomFilterRowFn zoomFilterRow;
    ZoomCoverRowFn zoomCoverRow;
    Packed16Kernels packed555;
    Packed16Kernels packed565;

    // The 16-bit kernels of a format code: 555 or 565.
    const Packed16Kernels& Packed16(int format) const { return format == 555 ? packed555 : packed565; }
};

// The scalar reference.
const BlendKernels& ScalarBlendKernels();
// Every kernel set this processor can run, the reference first.
std::vector<const BlendKernels*> SupportedBlendKernels();
// The fastest supported set, chosen on first use, unless UseBlendKernels chose another.
const BlendKernels& ActiveBlendKernels();
// Makes the supported set called `name` the active one, so that benchmarks can measure the
// narrower sets on a processor that has wider ones; false (nothing changed) when this
// processor cannot run it.
bool UseBlendKernels(const char* name);
