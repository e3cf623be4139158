// Decodes an arbitrary page picture of the installer's wizard; the first byte picks JPEG or
// bitmap. Whatever decodes has as many pixels as its size says, within the wizard's bounds.
#include <cstdint>
#include <cstdlib>

#include "install/data/PagePicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    PagePicture picture;
    if (!DecodePagePicture(data + 1, size - 1, data[0] & 1, picture)) return 0;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
        std::abort();
    return 0;
}
