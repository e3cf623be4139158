// The process-wide blend tables: the 24/32-bit table blend is the reference result of every
// byte blend, and the product table serves bilinear filtering.
#pragma once
#include <array>
#include <cstdint>

// g_blendSrc[a + 256 v] = floor(v a / 255)
extern const std::array<uint8_t, 65536> g_blendSrc;
// g_blendDst[a + 256 v] = v - floor(v a / 255), so the pair always adds up to v
extern const std::array<uint8_t, 65536> g_blendDst;
// g_mulTable[256 a + v] = floor(v a / 255)
extern const std::array<uint8_t, 65536> g_mulTable;

// Source byte s over destination byte d with weight a: d + floor(s a/255) - floor(d a/255).
inline uint8_t TableBlend(uint8_t s, uint8_t d, uint8_t a)
{
    return uint8_t(g_blendSrc[a + 256 * s] + g_blendDst[a + 256 * d]);
}
