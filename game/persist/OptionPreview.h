// The font page's preview: a sample text drawn with the glyph renderer in the chosen face,
// weight and style over the message window's colour.
#pragma once
#include <cstdint>
#include <vector>

#include "game/persist/SystemData.h"

class CTextRenderer;

// `width` x `height` pixels as 0xRRGGBB, rows top first; empty when no picture could be made.
std::vector<uint32_t> DrawOptionPreview(CTextRenderer& renderer, const SystemData& record, int width, int height);
