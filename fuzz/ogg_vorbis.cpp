// Feeds a file to the Ogg Vorbis decoder: both opens, then reads through the end with and
// without looping, as the static and streaming buffers do.
#include <cstdint>
#include <vector>

#include "game/sound/COggVorbis.h"
#include "platform/headless/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::HeadlessHost host;
    COggVorbis ogg;
    if (ogg.OpenStatic(data, size) == 0 && ogg.TotalBytes() <= (64u << 20)) {
        std::vector<uint8_t> pcm(ogg.TotalBytes() + 4096);
        ogg.Read(pcm.data(), pcm.size(), false);
    }
    if (ogg.OpenStream(data, size) == 0) {
        std::vector<uint8_t> block(88200);
        for (int i = 0; i < 8; ++i) ogg.Read(block.data(), block.size(), true);
        ogg.SeekMs(0);
    }
    return 0;
}
