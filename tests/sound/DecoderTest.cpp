// The three decoders: Ogg Vorbis over memory, MP3 recognition and conversion (whole and as
// a streaming ring), and the RIFF WAVE reader against hostile chunk sizes.
#include <gtest/gtest.h>

#include <cstring>

#include "game/base/CLog.h"
#include "game/base/LittleEndian.h"
#include "game/sound/CAcm.h"
#include "game/sound/CMp3.h"
#include "game/sound/COggVorbis.h"
#include "game/sound/RiffWave.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/sound/SoundData.h"

using namespace sound_test;

namespace {

TEST(OggVorbis, OpenCodesAndFormat)
{
    COggVorbis ogg;
    const std::vector<uint8_t> notOgg = {'O', 'g', 'g', 'X', 0, 0, 0, 0};
    std::vector<uint8_t> broken = ReadData("tone3s.ogg");
    broken.resize(200);
    // A null pointer with zero length gives 1. The 'OggX' bytes give 2. The first 200 bytes of a
    // real file give 3 when opened whole, but 1 when opened as a stream. None of these failures
    // leaves the decoder open, so Format stays null and TotalBytes stays 0.
    EXPECT_EQ(ogg.OpenStatic(nullptr, 0), 1);
    EXPECT_EQ(ogg.OpenStatic(notOgg.data(), notOgg.size()), 2);
    EXPECT_EQ(ogg.OpenStatic(broken.data(), broken.size()), 3);
    EXPECT_EQ(ogg.OpenStream(broken.data(), broken.size()), 1);
    EXPECT_FALSE(ogg.IsOpen());
    EXPECT_EQ(ogg.Format(), nullptr);
    EXPECT_EQ(ogg.TotalBytes(), 0u);

    const std::vector<uint8_t> tone = ReadData("tone3s.ogg");
    ASSERT_EQ(ogg.OpenStatic(tone.data(), tone.size()), 0);
    ASSERT_NE(ogg.Format(), nullptr);
    EXPECT_EQ(ogg.Format()->channels, 2);
    EXPECT_EQ(ogg.Format()->samplesPerSec, 44100u);
    // Stereo 16-bit at 44100 Hz is 4 bytes a frame (blockAlign), so 44100 × 4 = 176400 bytes a
    // second.
    EXPECT_EQ(ogg.Format()->avgBytesPerSec, 176400u);
    EXPECT_EQ(ogg.Format()->blockAlign, 4);
    // 132300 frames is 3 s at 44100 Hz, and at 4 bytes each that makes 529200 bytes of decoded
    // sound.
    EXPECT_EQ(ogg.TotalBytes(), 132300u * 4);
}

TEST(OggVorbis, ReadsAfterTheEndGiveZerosAnd99UnlessLooping)
{
    const std::vector<uint8_t> tone = ReadData("tone3s.ogg");
    COggVorbis ogg;
    ASSERT_EQ(ogg.OpenStream(tone.data(), tone.size()), 0);
    // The buffer is exactly TotalBytes long, so one non-looping read takes the whole stream and
    // the next read has nothing left.
    std::vector<uint8_t> whole(ogg.TotalBytes());
    EXPECT_NE(ogg.Read(whole.data(), whole.size(), false), COggVorbis::kEnd);
    // The 0xAA fill shows that a read past the end writes zeros over the whole buffer rather than
    // leaving it untouched.
    std::vector<uint8_t> after(1000, 0xAA);
    EXPECT_EQ(ogg.Read(after.data(), after.size(), false), COggVorbis::kEnd);
    EXPECT_EQ(after, std::vector<uint8_t>(1000, 0));

    // Looping: the sound continues from its first sample, with no gap at the seam.
    COggVorbis looping;
    ASSERT_EQ(looping.OpenStatic(tone.data(), tone.size()), 0);
    // 529200 + 88200 = 617400 bytes read in half-second blocks of 88200 bytes makes seven reads.
    // The seventh starts exactly at 529200, where the looping read must continue from the first
    // sample.
    std::vector<uint8_t> twice(whole.size() + 88200);
    for (size_t at = 0; at < twice.size(); at += 88200)
        ASSERT_NE(looping.Read(twice.data() + at, std::min<size_t>(88200, twice.size() - at), true), COggVorbis::kEnd);
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), twice.begin()));
    EXPECT_TRUE(std::equal(twice.begin() + whole.size(), twice.end(), whole.begin()));
}

TEST(OggVorbis, SeekWithAnUnknownOriginRewindsAndIsLogged)
{
    platform::HeadlessHost host;
    const std::vector<uint8_t> tone = ReadData("tone3s.ogg");
    COggVorbis ogg;
    ASSERT_EQ(ogg.OpenStatic(tone.data(), tone.size()), 0);
    // Origins 0, 1 and 2 count from the start, the current place and the end. A seek of -200 from
    // 100 would land at -100, so it is refused with -1 and the position stays at 100.
    EXPECT_EQ(COggVorbis::SeekMemory(&ogg, 100, 0), 0);
    EXPECT_EQ(COggVorbis::TellMemory(&ogg), 100);
    EXPECT_EQ(COggVorbis::SeekMemory(&ogg, -200, 1), -1);
    EXPECT_EQ(COggVorbis::TellMemory(&ogg), 100);
    EXPECT_EQ(COggVorbis::SeekMemory(&ogg, -10, 2), 0);
    EXPECT_EQ(COggVorbis::TellMemory(&ogg), static_cast<long>(tone.size() - 10));
    // Origin 3 is none of these: the call still returns 0, rewinds to 0 and writes the message
    // checked below to g_errorLog.
    EXPECT_EQ(COggVorbis::SeekMemory(&ogg, 5, 3), 0);
    EXPECT_EQ(COggVorbis::TellMemory(&ogg), 0);
    EXPECT_EQ(g_errorLog.GetLastMessage(), "COggVorbis::fseek_memoryで無効なorigin");
}

TEST(Mp3Recognition, TagsFrameHeaderAndFormatBlock)
{
    std::vector<uint8_t> tagged(1010, 0);
    std::memcpy(tagged.data(), "ID3\x03\x00\x00", 6);
    // ID3 sizes carry seven bits a byte: 1000 = 7 × 128 + 104. With the 10-byte header, the frames
    // start at 10 + 1000 = 1010, the frameOffset checked below.
    tagged[8] = 1000 >> 7;  // 28-bit size 1000, seven bits a byte
    tagged[9] = 1000 & 0x7F;
    const std::vector<uint8_t> frames = MakeSilentMp3(4);
    tagged.insert(tagged.end(), frames.begin(), frames.end());
    // 'TAG' plus 125 zero bytes is a 128-byte trailing tag, so endOffset stops 128 bytes before
    // the end.
    tagged.insert(tagged.end(), {'T', 'A', 'G'});
    tagged.resize(tagged.size() + 125);

    MpegStreamLayout layout;
    ASSERT_EQ(layout.Recognise(tagged.data(), tagged.size()), MpegStreamLayout::kOk);
    EXPECT_EQ(layout.frameOffset, 1010u);
    EXPECT_EQ(layout.endOffset, tagged.size() - 128);
    EXPECT_EQ(layout.format.formatTag, 85);
    EXPECT_EQ(layout.format.channels, 2);
    EXPECT_EQ(layout.format.samplesPerSec, 44100u);
    // 128 kbit/s is 16000 bytes a second. At 44100 Hz a frame is 144 × 128000 / 44100 = 417.9
    // bytes, and the block size keeps 417.
    EXPECT_EQ(layout.format.blockSize, 417);
    EXPECT_EQ(layout.format.avgBytesPerSec, 16000u);
    EXPECT_EQ(layout.format.codecDelay, 1393);

    // Each case cuts a three-frame silent MP3 to size and overwrites one header byte. Byte 0 must
    // be 0xFF for sync; 0xF9 in byte 1 has MPEG-1 version bits but layer bits 00; 0xC0 in byte 3
    // sets channel mode 11, which is mono and still valid.
    struct Case { size_t size; int offset; uint8_t byte; int expected; };
    const Case cases[] = {
        {128, 0, 0xFF, MpegStreamLayout::kTooShort},
        {1200, 1, 0xF3, MpegStreamLayout::kNotMpeg1},  // MPEG-2
        {1200, 0, 0xFE, MpegStreamLayout::kNoSync},
        {1200, 1, 0xF9, MpegStreamLayout::kBadLayer},
        {1200, 2, 0xF0, MpegStreamLayout::kBadHeader},  // reserved bitrate
        {1200, 3, 0xC0, MpegStreamLayout::kOk},         // mono
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data = MakeSilentMp3(3);
        data.resize(c.size);
        data[c.offset] = c.byte;
        EXPECT_EQ(layout.Recognise(data.data(), data.size()), c.expected) << c.offset << " " << int(c.byte);
    }
    // The layout keeps what the last successful Recognise found, here the mono case.
    EXPECT_EQ(layout.format.channels, 1);
    std::vector<uint8_t> huge = tagged;
    // Byte 6 holds the top seven bits of the tag size, so 0x7F makes the tag at least 0x7F << 21
    // bytes, far beyond the data.
    huge[6] = 0x7F;  // a tag larger than the data
    EXPECT_EQ(layout.Recognise(huge.data(), huge.size()), MpegStreamLayout::kTagTooLarge);
}

TEST(Mp3Conversion, WholeDataForStaticBuffersAndTheRingForStreams)
{
    const std::vector<uint8_t> shortMp3 = MakeSilentMp3(40);
    CAcm acm;
    ASSERT_EQ(acm.Open(shortMp3.data(), shortMp3.size()), 0);
    std::vector<uint8_t> pcm;
    ASSERT_EQ(acm.Convert(pcm), 0);
    // 40 frames of 1152 samples at 4 bytes make 184320 bytes. The check allows two frames fewer
    // than were given, and never more than DestinationSize.
    EXPECT_GE(pcm.size(), 38u * 1152 * 4);
    EXPECT_LE(pcm.size(), acm.DestinationSize());
    EXPECT_EQ(pcm, std::vector<uint8_t>(pcm.size(), 0));

    // Shorter than 32 chunks of PCM: refused for streaming, though it plays whole.
    CMp3 stream;
    EXPECT_EQ(stream.OpenStream(shortMp3.data(), shortMp3.size()), 1);
    // 3600 × 1152 / 44100 is 94.04 s.
    const std::vector<uint8_t> longMp3 = MakeSilentMp3(3600);  // 94 s
    ASSERT_EQ(stream.OpenStream(longMp3.data(), longMp3.size()), 0);
    EXPECT_EQ(stream.BytesPerSecond(), 176400u);
    std::vector<uint8_t> block(88200, 0xAA);
    // 88200 bytes is half a second at the 176400 bytes a second reported above.
    EXPECT_EQ(stream.CopyPcm(block.data(), block.size(), false), 0);
    int result = 0;
    int reads = 0;
    while ((result = stream.CopyPcm(block.data(), block.size(), false)) != CMp3::kEnd && reads < 400) ++reads;
    // 3600 × 1152 × 4 = 16588800 bytes, and 16588800 / 88200 = 188.08 reads, give or take two. The
    // loop's cap of 400 stops the test if kEnd never comes.
    EXPECT_NEAR(reads, 3600 * 1152 * 4 / 88200, 2);
    // Whatever the last reads wrote is all zeros: the data is silent and the ends are filled with
    // zeros.
    EXPECT_EQ(block, std::vector<uint8_t>(block.size(), 0));
    stream.Rewind();
    // Rewind makes a stream that has reached kEnd readable again.
    EXPECT_NE(stream.CopyPcm(block.data(), block.size(), false), CMp3::kEnd);
}

TEST(RiffWave, ChunksAreCheckedAgainstTheData)
{
    const std::vector<uint8_t> pcm = ConstantPcm(100, 1234);
    const std::vector<uint8_t> good = MakeWave(2, 22050, 16, pcm);
    RiffWave wave;
    ASSERT_EQ(wave.Parse(good.data(), good.size()), RiffWave::kOk);
    EXPECT_EQ(wave.Format().samplesPerSec, 22050u);
    EXPECT_EQ(wave.SampleBytes(), 400u);
    // The 400 bytes of samples start at offset 44, after the 12-byte RIFF header, the 8-byte fmt
    // header with its 16 bytes, and the 8-byte data header.
    EXPECT_EQ(wave.Samples(), good.data() + 44);

    // Formats a buffer cannot play as they are still parse: the conversion judges them.
    struct Case { const char* what; size_t offset; uint32_t value; bool wide; RiffWave::Result expected; };
    // Offsets follow that layout: 0 the RIFF id, 16 the fmt size, 20 the format tag, 22 the
    // channels, 24 the rate, 34 the bits a sample, 36 the data id and 40 the data size. The flag
    // wide picks a 32-bit or a 16-bit write.
    const Case cases[] = {
        {"not RIFF", 0, 0x46464952 + 1, true, RiffWave::kNotWave},
        {"fmt of 2 bytes", 16, 2, true, RiffWave::kNoFormat},
        {"fmt past the end", 16, 0x7FFFFFF0, true, RiffWave::kNoFormat},
        {"no data chunk", 36, 0x61746164 + 1, true, RiffWave::kNoData},
        {"2 GB of data", 40, 0x80000000, true, RiffWave::kNoData},
        {"ADPCM", 20, 2, false, RiffWave::kOk},
        {"zero channels", 22, 0, false, RiffWave::kOk},
        {"zero rate", 24, 0, true, RiffWave::kOk},
        {"24 bits", 34, 24, false, RiffWave::kOk},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.wide) WriteLe32(&bad[c.offset], c.value);
        else WriteLe16(&bad[c.offset], static_cast<uint16_t>(c.value));
        ASSERT_EQ(wave.Parse(bad.data(), bad.size()), c.expected) << c.what;
        if (c.expected == RiffWave::kOk) {
            EXPECT_FALSE(wave.IsPlainPcm()) << c.what;
            // Not plain PCM: the whole chunk goes to the conversion, which cuts no block.
            EXPECT_EQ(wave.SampleBytes(), 400u) << c.what;
            EXPECT_EQ(wave.FormatChunk().size(), 16u) << c.what;
        }
    }
    // The whole file is 444 bytes, so cuts run from 0 to 441. Even 441, which drops three bytes of
    // the 400 the data chunk claims, must be refused.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        std::vector<uint8_t> truncated(good.begin(), good.begin() + cut);
        EXPECT_NE(wave.Parse(truncated.data(), truncated.size()), RiffWave::kOk) << cut;
    }
}

}  // namespace
