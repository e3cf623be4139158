// Sound fixtures: small files under tests/sound/data and sounds made in memory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sound_test {

std::vector<uint8_t> ReadData(const std::string& name);
// A RIFF WAVE of PCM holding `pcm`.
std::vector<uint8_t> MakeWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm);
// `frames` MPEG-1 Layer III frames of silence, 128 kbit/s, 44100 Hz, stereo (417 bytes each).
std::vector<uint8_t> MakeSilentMp3(size_t frames);
// Interleaved 16-bit stereo of `frames` frames, every sample `value`.
std::vector<uint8_t> ConstantPcm(uint32_t frames, int16_t value);

}  // namespace sound_test
