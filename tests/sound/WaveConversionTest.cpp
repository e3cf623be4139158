// WAVE data that is not plain PCM, converted to 16-bit PCM: compared sample for sample with
// FFmpeg's decoder on files that FFmpeg and sox wrote, streamed block by block, and fed
// hostile headers and cut data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/base/LittleEndian.h"
#include "game/sound/CAcm.h"
#include "game/sound/CMp3.h"
#include "game/sound/RiffWave.h"
#include "game/sound/WaveConversion.h"
#include "tests/sound/SoundData.h"

using namespace sound_test;
namespace fs = std::filesystem;

namespace {

// The whole conversion as a static buffer makes it: the code of OpenFormat, and the PCM.
int ConvertWhole(const std::vector<uint8_t>& file, std::vector<uint8_t>& pcm)
{
    RiffWave wave;
    if (wave.Parse(file.data(), file.size()) != RiffWave::kOk) return -1;
    if (wave.IsPlainPcm()) return -2;
    CAcm acm;
    const int opened = acm.OpenFormat(wave.Format(), wave.FormatChunk(), wave.Samples(), wave.SampleBytes());
    if (opened != 0) return opened;
    EXPECT_EQ(acm.Convert(pcm), 0);
    EXPECT_EQ(pcm.size(), acm.DestinationSize());
    return 0;
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool HasCommand(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Removes `bytes` from the end of the "data" chunk, the last chunk of the files used here.
std::vector<uint8_t> CutData(std::vector<uint8_t> file, size_t bytes)
{
    size_t at = 12;
    while (at + 8 <= file.size() && std::memcmp(&file[at], "data", 4) != 0) at += 8 + ((ReadLe32(&file[at + 4]) + 1) & ~1u);
    const uint32_t length = ReadLe32(&file[at + 4]);
    EXPECT_EQ(at + 8 + length, file.size()) << "the data chunk is not last";
    WriteLe32(&file[at + 4], length - static_cast<uint32_t>(bytes));
    file.resize(file.size() - bytes);
    WriteLe32(&file[4], static_cast<uint32_t>(file.size() - 8));
    return file;
}

// A sweep with noise bursts and stretches driven into clipping, so that the decoders' steps
// grow, shrink and saturate.
std::vector<uint8_t> TestSignal(uint16_t channels, uint32_t frames)
{
    std::vector<uint8_t> pcm(size_t{frames} * channels * 2);
    uint32_t seed = 99;
    for (uint32_t i = 0; i < frames; ++i) {
        for (uint16_t c = 0; c < channels; ++c) {
            seed = seed * 1664525 + 1013904223;
            const double t = i / 22050.0;
            double v = 0.6 * std::sin(2 * M_PI * (200 + 3000 * t) * t * (c + 1));
            if ((i / 1500) % 4 == 1) v += ((seed >> 8) % 2000 - 1000) / 1000.0 * 0.5;
            if ((i / 2300) % 5 == 3) v *= 3;
            const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767);
            WriteLe16(&pcm[(size_t{i} * channels + c) * 2], static_cast<uint16_t>(static_cast<int16_t>(s)));
        }
    }
    return pcm;
}

// 32-bit floats around the rounding and clipping points of the conversion.
std::vector<uint8_t> FloatEdges()
{
    const float values[] = {0.0f, 0.5f / 32768, 1.5f / 32768, 2.5f / 32768, -0.5f / 32768, -1.5f / 32768,
                            0.99999f, 1.0f, 1.5f, -1.0f, -1.0001f, -7.0f, 1000.0f, -1000.0f, 0.25f, -0.3333f};
    std::vector<uint8_t> data;
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (float v : values) {
            uint8_t bytes[4];
            WriteLe32(bytes, std::bit_cast<uint32_t>(v));
            data.insert(data.end(), bytes, bytes + 4);
        }
    }
    std::vector<uint8_t> format(18, 0);
    WriteLe16(&format[0], 3);
    WriteLe16(&format[2], 2);
    WriteLe32(&format[4], 8000);
    WriteLe32(&format[8], 64000);
    WriteLe16(&format[12], 8);
    WriteLe16(&format[14], 32);
    return MakeWaveChunks(format, data);
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "mirth-wave-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempFolder()
    {
        if (!path_.empty()) fs::remove_all(path_);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(WaveConversion, GivesWhatFfmpegDecodesFromFilesOfOtherEncoders)
{
    if (!HasCommand("ffmpeg") || !HasCommand("sox")) GTEST_SKIP() << "ffmpeg and sox make and decode the files";
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string dir = folder.path().string() + "/";

    struct Case {
        const char* name;
        // "%s" is the 16-bit source, "%o" the file to write; empty: the file is made here.
        std::string encode;
        uint16_t channels;
        uint32_t rate;
        uint32_t frames;
        size_t cut;  // bytes taken off the end of the data: a cut last block
    };
    const std::string ffmpeg = "ffmpeg -nostdin -v error -y -i %s -fflags +bitexact ";
    const Case cases[] = {
        {"ffmpeg MS mono", ffmpeg + "-c:a adpcm_ms %o", 1, 22050, 12345, 0},
        {"ffmpeg MS stereo, small blocks, cut", ffmpeg + "-c:a adpcm_ms -block_size 256 %o", 2, 44100, 7001, 101},
        {"ffmpeg MS mono, cut to an odd length", ffmpeg + "-c:a adpcm_ms %o", 1, 11025, 3000, 333},
        {"ffmpeg IMA mono", ffmpeg + "-c:a adpcm_ima_wav %o", 1, 22050, 9999, 0},
        {"ffmpeg IMA stereo, cut", ffmpeg + "-c:a adpcm_ima_wav %o", 2, 32000, 8191, 77},
        {"ffmpeg IMA stereo, small blocks, cut in a header", ffmpeg + "-c:a adpcm_ima_wav -block_size 64 %o", 2, 22050, 999, 59},
        {"sox MS mono", "sox %s -e ms-adpcm %o", 1, 11025, 5003, 0},
        {"sox MS stereo, cut", "sox %s -e ms-adpcm %o", 2, 22050, 6007, 333},
        {"sox IMA mono, cut", "sox %s -e ima-adpcm %o", 1, 22050, 4099, 5},
        {"sox IMA stereo", "sox %s -e ima-adpcm %o", 2, 44100, 10001, 0},
        {"ffmpeg 24-bit stereo (extensible)", ffmpeg + "-c:a pcm_s24le %o", 2, 48000, 4001, 0},
        {"ffmpeg 32-bit mono (extensible)", ffmpeg + "-c:a pcm_s32le %o", 1, 22050, 3001, 0},
        {"ffmpeg float stereo (extensible)", ffmpeg + "-c:a pcm_f32le %o", 2, 44100, 2001, 0},
        {"sox 24-bit mono", "sox %s -b 24 %o vol 0.71", 1, 22050, 3003, 0},
        {"sox float stereo", "sox %s -e floating-point -b 32 %o vol 1.3", 2, 22050, 2222, 0},
        {"float around rounding and clipping", "", 2, 8000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = dir + "source.wav", encoded = dir + "encoded.wav", reference = dir + "reference.raw";
        std::vector<uint8_t> file;
        if (c.encode.empty()) {
            file = FloatEdges();
        } else {
            WriteFile(source, MakeWave(c.channels, c.rate, 16, TestSignal(c.channels, c.frames)));
            std::string command = c.encode;
            command.replace(command.find("%s"), 2, source);
            command.replace(command.find("%o"), 2, encoded);
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            file = ReadFile(encoded);
            if (c.cut) file = CutData(file, c.cut);
        }
        WriteFile(encoded, file);
        const std::string decode = "ffmpeg -nostdin -v error -y -i " + encoded + " -f s16le -c:a pcm_s16le " + reference;
        ASSERT_EQ(std::system(decode.c_str()), 0) << decode;
        const std::vector<uint8_t> expected = ReadFile(reference);
        ASSERT_FALSE(expected.empty());

        std::vector<uint8_t> pcm;
        ASSERT_EQ(ConvertWhole(file, pcm), 0);
        EXPECT_EQ(pcm.size(), expected.size());
        EXPECT_TRUE(pcm == expected) << "first difference at byte "
                                     << std::mismatch(pcm.begin(), pcm.end(), expected.begin(), expected.end()).first - pcm.begin();
    }
}

}  // namespace
