#include "tests/sound/SoundData.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/base/LittleEndian.h"

namespace sound_test {

std::vector<uint8_t> ReadData(const std::string& name)
{
    std::ifstream in(std::string(MIRTH_SOUND_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> MakeWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm)
{
    std::vector<uint8_t> file(44 + pcm.size());
    uint8_t* p = file.data();
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    std::copy_n("RIFF", 4, p);
    WriteLe32(p + 4, static_cast<uint32_t>(36 + pcm.size()));
    std::copy_n("WAVEfmt ", 8, p + 8);
    WriteLe32(p + 16, 16);
    WriteLe16(p + 20, 1);
    WriteLe16(p + 22, channels);
    WriteLe32(p + 24, rate);
    WriteLe32(p + 28, rate * block);
    WriteLe16(p + 32, block);
    WriteLe16(p + 34, bits);
    std::copy_n("data", 4, p + 36);
    WriteLe32(p + 40, static_cast<uint32_t>(pcm.size()));
    std::copy(pcm.begin(), pcm.end(), p + 44);
    return file;
}

std::vector<uint8_t> MakeSilentMp3(size_t frames)
{
    // Header, then side information and main data all zero: every granule is silent.
    std::vector<uint8_t> data(frames * 417, 0);
    for (size_t i = 0; i < frames; ++i) {
        data[i * 417] = 0xFF;
        data[i * 417 + 1] = 0xFB;
        data[i * 417 + 2] = 0x90;
        data[i * 417 + 3] = 0x00;
    }
    return data;
}

std::vector<uint8_t> ConstantPcm(uint32_t frames, int16_t value)
{
    std::vector<uint8_t> pcm(size_t{frames} * 4);
    for (size_t i = 0; i < pcm.size(); i += 2) WriteLe16(&pcm[i], static_cast<uint16_t>(value));
    return pcm;
}

}  // namespace sound_test
