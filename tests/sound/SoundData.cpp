/*
 * Builds sound inputs for the tests: it reads fixture files from the MIRTH_SOUND_DATA folder and
 * assembles, in memory, RIFF WAVE files, ADPCM format chunks and block data, silent MP3 frames and
 * constant PCM. Every multi-byte field goes through WriteLe16 or WriteLe32, so the bytes are
 * little-endian whatever the host. AdpcmFormat and NoiseAdpcm take the same tag, channel count and
 * block align, and the conversion tests join their results with MakeWaveChunks. MakeWave covers
 * plain PCM with a fixed 44-byte header.
 */
#include "tests/sound/SoundData.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/base/LittleEndian.h"

namespace sound_test {

std::vector<uint8_t> ReadData(const std::string& name)
{
    std::ifstream in(std::string(MIRTH_SOUND_DATA) + "/" + name, std::ios::binary);
    // A file that does not open yields an empty vector, because the iterator range is then empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> MakeWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm)
{
    // 44 bytes of header: the 12-byte RIFF/WAVE preamble, an 8-byte chunk head with a 16-byte fmt
    // body, and the 8-byte data chunk head.
    std::vector<uint8_t> file(44 + pcm.size());
    uint8_t* p = file.data();
    // Bytes per frame: 2 channels of 16 bits give 4, so at 44100 Hz the byte rate written below is
    // 176400.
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

std::vector<uint8_t> MakeWaveChunks(const std::vector<uint8_t>& format, const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> file(12);
    // The RIFF size is written last, once every chunk is in place.
    std::copy_n("RIFFxxxxWAVE", 12, file.begin());
    for (const auto& [tag, body] : {std::pair{"fmt ", &format}, std::pair{"data", &samples}}) {
        const size_t at = file.size();
        file.resize(at + 8);
        std::copy_n(tag, 4, file.begin() + static_cast<std::ptrdiff_t>(at));
        WriteLe32(&file[at + 4], static_cast<uint32_t>(body->size()));
        file.insert(file.end(), body->begin(), body->end());
        // An odd body gets a pad byte so that the next chunk starts on an even offset, while the
        // size field keeps the odd length: a 61-byte data chunk takes 70 bytes.
        if (body->size() & 1) file.push_back(0);
    }
    WriteLe32(&file[4], static_cast<uint32_t>(file.size() - 8));
    return file;
}

std::vector<uint8_t> AdpcmFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign)
{
    static const int16_t kTable[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    const bool ms = tag == 2;
    std::vector<uint8_t> format(ms ? 50 : 20);
    // Samples per block. MS keeps two per channel in the 7-byte header, then two per byte, so mono
    // 256 gives 2 + 249 × 2 = 500. IMA keeps one per channel in the 4-byte header, then eight per
    // 4 bytes per channel, so stereo 512 gives 504 / 8 × 8 + 1 = 505.
    const uint32_t frames = ms ? (blockAlign - 7u * channels) * 2 / channels + 2 : (blockAlign - 4u * channels) / (4 * channels) * 8 + 1;
    WriteLe16(&format[0], tag);
    WriteLe16(&format[2], channels);
    WriteLe32(&format[4], rate);
    // The byte rate comes from the block rate and is truncated: 22050 × 256 / 500 = 11289.
    WriteLe32(&format[8], rate * blockAlign / frames);
    WriteLe16(&format[12], blockAlign);
    WriteLe16(&format[14], 4);
    // The count of extra bytes after the first 18: 32 for MS, 2 for IMA.
    WriteLe16(&format[16], static_cast<uint16_t>(format.size() - 18));
    WriteLe16(&format[18], static_cast<uint16_t>(frames));
    if (ms) {
        WriteLe16(&format[20], 7);
        for (int i = 0; i < 7; ++i) {
            WriteLe16(&format[22 + 4 * i], static_cast<uint16_t>(kTable[i][0]));
            WriteLe16(&format[24 + 4 * i], static_cast<uint16_t>(kTable[i][1]));
        }
    }
    return format;
}

std::vector<uint8_t> NoiseAdpcm(uint16_t tag, uint16_t channels, uint16_t blockAlign, size_t bytes)
{
    std::vector<uint8_t> data(bytes);
    // A fixed seed gives the same codes on every run.
    uint32_t seed = 12345;
    for (uint8_t& byte : data) {
        seed = seed * 1103515245 + 12345;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    for (size_t block = 0; block < bytes; block += blockAlign) {
        for (uint16_t c = 0; c < channels; ++c) {
            // MS: a predictor of the table and a modest step; IMA: a step index in range.
            if (tag == 2) {
                // Only the header fields are adjusted, and the bounds checks skip any field that
                // falls past a cut last block.
                if (block + c < bytes) data[block + c] %= 7;
                if (block + channels + 2 * c + 1 < bytes) WriteLe16(&data[block + channels + 2 * c], 64);
            } else if (block + 4 * c + 3 < bytes) {
                data[block + 4 * c + 2] %= 89;
                data[block + 4 * c + 3] = 0;
            }
        }
    }
    return data;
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
