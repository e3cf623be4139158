#include "game/graphics/BlendTables.h"

namespace {

constexpr std::array<uint8_t, 65536> MakeBlendSrc()
{
    std::array<uint8_t, 65536> table{};
    for (int v = 0; v < 256; ++v)
        for (int a = 0; a < 256; ++a) table[a + 256 * v] = uint8_t(v * a / 255);
    return table;
}

// Built from the complementary weight, then corrected where rounding would leave the pair
// one short of v.
constexpr std::array<uint8_t, 65536> MakeBlendDst()
{
    std::array<uint8_t, 65536> table{};
    for (int v = 0; v < 256; ++v) {
        for (int a = 0; a < 256; ++a) {
            int value = v * (255 - a) / 255;
            if (value + v * a / 255 != v) ++value;
            table[a + 256 * v] = uint8_t(value);
        }
    }
    return table;
}

constexpr std::array<uint8_t, 65536> MakeMulTable()
{
    std::array<uint8_t, 65536> table{};
    for (int a = 0; a < 256; ++a)
        for (int v = 0; v < 256; ++v) table[256 * a + v] = uint8_t(v * a / 255);
    return table;
}

}  // namespace

// Computed by the compiler: no start-up order to get wrong.
constinit const std::array<uint8_t, 65536> g_blendSrc = MakeBlendSrc();
constinit const std::array<uint8_t, 65536> g_blendDst = MakeBlendDst();
constinit const std::array<uint8_t, 65536> g_mulTable = MakeMulTable();
