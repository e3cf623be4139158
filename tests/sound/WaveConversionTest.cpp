// WAVE data that is not plain PCM, converted to 16-bit PCM: compared sample for sample with
// FFmpeg's decoder on files that FFmpeg and sox wrote, streamed block by block, and fed
// hostile headers and cut data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <bit>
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
    // -1 and -2 lie outside the codes OpenFormat gives in these tests, so an unparsable file or a
    // plain PCM file fails any expectation of 0, 1 or 4.
    RiffWave wave;
    if (wave.Parse(file.data(), file.size()) != RiffWave::kOk) return -1;
    if (wave.IsPlainPcm()) return -2;
    CAcm acm;
    const int opened = acm.OpenFormat(wave.Format(), wave.FormatChunk(), wave.Samples(), wave.SampleBytes());
    if (opened != 0) return opened;
    // EXPECT is used rather than ASSERT, since the gtest ASSERT macros need a function returning
    // void.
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
    // The temporary stream closes at the end of the statement, so the external commands see the
    // whole file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool HasCommand(const char* name)
{
    // The shell's exit status is 0 only when it finds the command; all output is discarded.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Removes `bytes` from the end of the "data" chunk, the last chunk of the files used here.
std::vector<uint8_t> CutData(std::vector<uint8_t> file, size_t bytes)
{
    // Chunks are walked from byte 12, past the RIFF size and the WAVE tag, and each step is 8 plus
    // the size rounded up to even: a 51-byte chunk advances 60.
    size_t at = 12;
    while (at + 8 <= file.size() && std::memcmp(&file[at], "data", 4) != 0) at += 8 + ((ReadLe32(&file[at + 4]) + 1) & ~1u);
    const uint32_t length = ReadLe32(&file[at + 4]);
    EXPECT_EQ(at + 8 + length, file.size()) << "the data chunk is not last";
    // The chunk size, the file and then the RIFF size all shrink by bytes, which must not exceed
    // the chunk's length.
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
            // Time runs at 22050 frames per second whatever the case's rate. The phase grows with
            // t squared, so the pitch rises, and the second channel runs at twice the first's.
            const double t = i / 22050.0;
            double v = 0.6 * std::sin(2 * M_PI * (200 + 3000 * t) * t * (c + 1));
            // A noise burst of up to ±0.5 falls in one of every four 1500-frame stretches: frames
            // 1500 to 2999, 7500 to 8999 and so on.
            if ((i / 1500) % 4 == 1) v += ((seed >> 8) % 2000 - 1000) / 1000.0 * 0.5;
            // In one of every five 2300-frame stretches, starting at frame 6900, the signal is
            // tripled, so the clamp clips it.
            if ((i / 2300) % 5 == 3) v *= 3;
            // Full scale maps to ±32767, so -32768 is never produced.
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
    // Sixteen values written three times make 48 floats, or 24 stereo frames.
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (float v : values) {
            uint8_t bytes[4];
            WriteLe32(bytes, std::bit_cast<uint32_t>(v));
            data.insert(data.end(), bytes, bytes + 4);
        }
    }
    // An 18-byte fmt body with an extra size of zero: tag 3 is IEEE float, with two channels at
    // 8000 Hz and 8 bytes per frame, hence 64000 bytes a second.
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
        // mkdtemp fills in the X's in place, so pattern then names the folder it made; on failure
        // the path stays empty and the test stops at its assertion.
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
    // -nostdin keeps ffmpeg off standard input, -v error silences all but errors, and -y lets it
    // overwrite the files that the previous case left on the three shared paths.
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
        // The float edge case is built in memory; its rate and frame count go unused and nothing
        // is cut.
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
        // The possibly cut file is written back, so the ffmpeg reference and the conversion read
        // the same bytes.
        WriteFile(encoded, file);
        // The reference is headerless signed 16-bit little-endian PCM, the same layout Convert
        // gives, so the two compare byte for byte.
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

namespace {

std::vector<uint8_t> Extensible(uint16_t subTag, uint16_t channels, uint16_t bits, bool goodGuid)
{
    // A 40-byte extensible fmt body: cbSize 22, valid bits equal to the container bits, channel
    // mask and byte rate left zero, and the first two bytes of the sub-format set to subTag ahead
    // of the fixed 14-byte tail.
    std::vector<uint8_t> format(40, 0);
    WriteLe16(&format[0], WaveConversion::kExtensible);
    WriteLe16(&format[2], channels);
    WriteLe32(&format[4], 22050);
    // For sub-tag 0x11 with 4 bits, this block align comes out as 1; the IMA case overwrites it
    // with 512.
    WriteLe16(&format[12], static_cast<uint16_t>(channels * bits / 8));
    WriteLe16(&format[14], bits);
    WriteLe16(&format[16], 22);
    WriteLe16(&format[18], bits);
    WriteLe16(&format[24], subTag);
    const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    std::copy(tail, tail + 14, format.begin() + 26);
    // Flipping the last byte makes the sub-format differ from the accepted one; the case that uses
    // it expects 1.
    if (!goodGuid) format[39] ^= 1;
    return format;
}

// Headers and data from outside: each is refused (1 no conversion, 4 no PCM) or converted
// to exactly the PCM size announced, never reading past the data (the suite runs under
// the address sanitizer).
TEST(WaveConversion, HostileHeadersAndCutDataAreRefusedOrConvertedWithinBounds)
{
    const std::vector<uint8_t> ms = AdpcmFormat(2, 1, 22050, 256);
    const std::vector<uint8_t> ima = AdpcmFormat(0x11, 2, 22050, 512);
    const std::vector<uint8_t> msData = NoiseAdpcm(2, 1, 256, 1000);
    const std::vector<uint8_t> imaData = NoiseAdpcm(0x11, 2, 512, 1001);
    // Takes the format by value and patches one 16-bit field. The offsets used are 2 for channels,
    // 4 for the low half of the rate, 12 for block align, 14 for bits per sample and 20 for the MS
    // coefficient count.
    auto with = [](std::vector<uint8_t> format, size_t offset, uint16_t value) {
        WriteLe16(&format[offset], value);
        return format;
    };
    std::vector<uint8_t> msWideCoefficients = ms;
    // From offset 22 on, the first coefficient of each pair becomes 0x8000 and the second 0x7FFF,
    // the two extremes of a signed 16-bit value.
    for (size_t at = 22; at < msWideCoefficients.size(); at += 2) WriteLe16(&msWideCoefficients[at], at % 4 ? 0x8000 : 0x7FFF);
    std::vector<uint8_t> msMaxSteps = msData;
    for (size_t block = 0; block < msMaxSteps.size(); block += 256) {
        // In each 256-byte mono block, byte 0 is the predictor and bytes 1 to 2 are the step;
        // codes from byte 7 fill the block, and the last block runs only to byte 1000.
        WriteLe16(&msMaxSteps[block + 1], 0x7FFF);  // the largest step, then codes that grow it
        std::fill(msMaxSteps.begin() + static_cast<std::ptrdiff_t>(block) + 7,
                  msMaxSteps.begin() + static_cast<std::ptrdiff_t>(std::min(block + 256, msMaxSteps.size())), 0x77);
    }
    std::vector<uint8_t> cutExtensible = Extensible(1, 2, 24, true);
    // 30 bytes keep the 18-byte base and the first 12 extra bytes, so the sub-format at bytes 24
    // to 39 is cut off even though cbSize still says 22.
    cutExtensible.resize(30);

    struct Case {
        const char* what;
        std::vector<uint8_t> format;
        std::vector<uint8_t> data;
        int code;
        size_t bytes;  // of PCM when converted
    };
    // MS mono sizes in samples: a block align of 0xFFFF makes the 1000 bytes one cut block, 2 +
    // 993 × 2. 256-byte blocks give three blocks of 500 and a last block of 232 bytes, 2 + 225 ×
    // 2. Code 4 comes where the data is shorter than one block header: 6 bytes under 7, or 13
    // under the 14 of a stereo header. Zeroing offset 4 zeroes the whole rate, because 22050 fits
    // in the low half.
    const Case cases[] = {
        {"MS, block align 0", with(ms, 12, 0), msData, 1, 0},
        {"MS, block align under the header", with(ms, 12, 6), msData, 1, 0},
        {"MS, huge block align, data of less than one block", with(ms, 12, 0xFFFF), msData, 0, (2 + (1000 - 7) * 2) * 2},
        {"MS, three channels", with(ms, 2, 3), msData, 1, 0},
        {"MS, 3 bits", with(ms, 14, 3), msData, 1, 0},
        {"MS, no coefficients", with(ms, 20, 0), msData, 1, 0},
        {"MS, a table past the chunk", with(ms, 20, 8), msData, 1, 0},
        {"MS, extreme coefficients", msWideCoefficients, msData, 0, (3 * 500 + 2 + (232 - 7) * 2) * 2},
        {"MS, the largest steps", ms, msMaxSteps, 0, (3 * 500 + 2 + (232 - 7) * 2) * 2},
        {"MS, data shorter than a header", ms, std::vector<uint8_t>(msData.begin(), msData.begin() + 6), 4, 0},
        {"MS stereo header on mono data", with(with(ms, 2, 2), 12, 14), std::vector<uint8_t>(msData.begin(), msData.begin() + 13), 4, 0},
        {"IMA, block align 0", with(ima, 12, 0), imaData, 1, 0},
        {"IMA, block align of an odd size", with(ima, 12, 13), imaData, 0, 77 * 4},  // 77 blocks of a header and no run,
        {"IMA stereo, data shorter than its header", ima, std::vector<uint8_t>(imaData.begin(), imaData.begin() + 7), 4, 0},
        {"IMA, 8 channels", with(ima, 2, 8), imaData, 1, 0},
        {"IMA, zero rate", with(ima, 4, 0), imaData, 1, 0},
        {"extensible 24-bit, cut header", cutExtensible, std::vector<uint8_t>(60, 1), 1, 0},
        {"extensible with a foreign GUID", Extensible(1, 2, 24, false), std::vector<uint8_t>(60, 1), 1, 0},
        {"extensible 8-bit float", Extensible(3, 1, 8, true), std::vector<uint8_t>(60, 1), 1, 0},
        {"extensible 24-bit, odd length", Extensible(1, 2, 24, true), std::vector<uint8_t>(61, 1), 0, 10 * 4},
        {"extensible IMA", with(Extensible(0x11, 2, 4, true), 12, 512), imaData, 0, (505 + 1 + (489 - 8) / 8 * 8) * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> pcm;
        const int code = ConvertWhole(MakeWaveChunks(c.format, c.data), pcm);
        EXPECT_EQ(code, c.code);
        // IMA with block align 13 divides 1001 bytes into exactly 77 blocks. 24-bit stereo frames
        // of 6 bytes use 60 of the 61 bytes, giving 10 frames. The extensible IMA case has one
        // 505-frame block and a last block of 489 bytes, giving 1 + 60 × 8 = 481 frames.
        if (code == 0) EXPECT_EQ(pcm.size(), c.bytes);
    }
}

// The values a conversion gives where the reference decoder has nothing to say: damaged
// block headers decode as silence of the block's length, 8-bit samples are centred on 128,
// and floats far out of range or not numbers clip.
TEST(WaveConversion, DamagedBlocksAreSilentAndOutOfRangeSamplesClip)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::vector<int16_t> first;  // the first samples expected
        size_t samples;
    };
    std::vector<uint8_t> msBadPredictor = NoiseAdpcm(2, 1, 256, 512);
    // NoiseAdpcm brought both blocks' predictors below 7; only the second block's predictor is set
    // back out of range.
    msBadPredictor[256] = 7;  // the second block names an eighth pair of a seven-pair table
    std::vector<uint8_t> imaBadIndex = NoiseAdpcm(0x11, 1, 256, 512);
    imaBadIndex[256 + 3] = 1;  // the reserved byte above the step index
    std::vector<uint8_t> floats(16);
    WriteLe32(&floats[0], std::bit_cast<uint32_t>(1e30f));
    WriteLe32(&floats[4], std::bit_cast<uint32_t>(-1e30f));
    WriteLe32(&floats[8], 0x7FC00000);  // not a number
    WriteLe32(&floats[12], std::bit_cast<uint32_t>(-0.5f));
    // Unsigned 8-bit samples map as (v − 128) × 256: 0 gives -32768, 255 gives 32512 and 1 gives
    // -32512.
    const std::vector<uint8_t> eightBit = {0, 128, 255, 1};
    // Mono 32-bit float: ±1e30 clip to 32767 and -32768, the NaN gives -32768, and -0.5 gives
    // -16384.
    std::vector<uint8_t> floatFormat = Extensible(3, 1, 32, true);
    const Case cases[] = {
        {"MS, predictor past the table", MakeWaveChunks(AdpcmFormat(2, 1, 22050, 256), msBadPredictor), std::vector<int16_t>(500, 0), 1000},
        {"IMA, step index past 88", MakeWaveChunks(AdpcmFormat(0x11, 1, 22050, 256), imaBadIndex), std::vector<int16_t>(505, 0), 1010},
        {"extensible float", MakeWaveChunks(floatFormat, floats), {32767, -32768, -32768, -16384}, 4},
        {"extensible 8-bit", MakeWaveChunks(Extensible(1, 1, 8, true), eightBit), {-32768, 0, 32512, -32512}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> pcm;
        ASSERT_EQ(ConvertWhole(c.file, pcm), 0);
        ASSERT_EQ(pcm.size(), c.samples * 2);
        // The damaged block is the second one; the first decodes as usual.
        const size_t from = c.samples - c.first.size();
        for (size_t i = 0; i < c.first.size(); ++i)
            ASSERT_EQ(static_cast<int16_t>(ReadLe16(&pcm[2 * (from + i)])), c.first[i]) << i;
        // The good first block must hold some non-zero sample, which shows the silence stays
        // within the damaged block.
        if (from) EXPECT_FALSE(std::all_of(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(2 * from), [](uint8_t b) { return b == 0; }));
    }
}

}  // namespace
