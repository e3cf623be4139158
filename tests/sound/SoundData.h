// Sound fixtures: small files under tests/sound/data and sounds made in memory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sound_test {

std::vector<uint8_t> ReadData(const std::string& name);
// A RIFF WAVE of PCM holding `pcm`.
std::vector<uint8_t> MakeWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm);
// A RIFF WAVE of any format: `format` is the whole "fmt " chunk, `samples` the "data" chunk.
std::vector<uint8_t> MakeWaveChunks(const std::vector<uint8_t>& format, const std::vector<uint8_t>& samples);
// The "fmt " chunk of 4-bit ADPCM: MS (tag 2, with the standard coefficient table) or IMA (0x11).
std::vector<uint8_t> AdpcmFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign);
// `bytes` of ADPCM blocks (the last one cut when they do not divide) of arbitrary codes
// behind valid block headers.
std::vector<uint8_t> NoiseAdpcm(uint16_t tag, uint16_t channels, uint16_t blockAlign, size_t bytes);
// `frames` MPEG-1 Layer III frames of silence, 128 kbit/s, 44100 Hz, stereo (417 bytes each).
std::vector<uint8_t> MakeSilentMp3(size_t frames);
// Interleaved 16-bit stereo of `frames` frames, every sample `value`.
std::vector<uint8_t> ConstantPcm(uint32_t frames, int16_t value);

}  // namespace sound_test
