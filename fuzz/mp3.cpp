// Feeds a file to the MP3 paths: recognition and whole conversion for static buffers, the
// streaming ring with its refills, rewind and looping.
#include <cstdint>
#include <vector>

#include "game/sound/CAcm.h"
#include "game/sound/CMp3.h"
#include "platform/headless/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::HeadlessHost host;
    CAcm acm;
    if (acm.Open(data, size) == 0) {
        std::vector<uint8_t> pcm;
        acm.Convert(pcm);
    }
    CMp3 mp3;
    if (mp3.OpenStream(data, size) == 0) {
        std::vector<uint8_t> block(mp3.BytesPerSecond() / 2 + 1);
        for (int i = 0; i < 6; ++i) mp3.CopyPcm(block.data(), block.size(), i % 2 == 1);
        mp3.Rewind();
        mp3.CopyPcm(block.data(), block.size(), false);
    }
    return 0;
}
