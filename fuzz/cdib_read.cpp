// Feeds arbitrary bytes to CDIB::Read as a BMP file image, then reads every row of what it
// accepted so that a wrong size shows up as an out-of-bounds read.
#include <cstddef>
#include <cstdint>

#include "game/graphics/CDIB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > CDIB::kMaxFileBytes) return 0;
    CDIB dib;
    if (dib.Read(data, uint32_t(size)) != 0) return 0;
    unsigned sum = 0;
    const int rowBytes = dib.GetDibWidth() * 3;
    for (int y = 0; y < dib.GetDibHeight() + 2; ++y)
        for (int x = 0; x < rowBytes; ++x) sum += dib.DibRow(y)[x];
    const CAlphaPlane* plane = dib.GetAlphaPlane();
    for (int y = 0; y < plane->GetHeight(); ++y)
        for (int x = 0; x < plane->GetWidth(); ++x) sum += plane->Row(y)[x];
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
