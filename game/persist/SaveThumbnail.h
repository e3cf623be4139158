// The save list's picture of a scene: the 800 x 600 scene scaled to 640 x 480 by nearest
// neighbour, then every 5 x 5 block averaged (truncating) into one of 128 x 96 pixels.
#pragma once
#include <cstdint>

#include "platform/Host.h"

// Writes SaveThumbnail::kSize bytes (rows top first, blue, green, red) into `out`. A
// picture of another size is read as if clipped or padded with black to 800 x 600.
void MakeThumbnail(const platform::SurfaceView& scene, uint8_t* out);
