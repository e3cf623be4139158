// Sound buffers on the headless device: what the mixer puts out is compared with the
// decoded sound, so the ring's refill arithmetic, the end of a stream and looping show.
#include <gtest/gtest.h>

#include <cstring>

#include "game/base/CLog.h"
#include "game/sound/CAcm.h"
#include "game/sound/COggVorbis.h"
#include "game/sound/CSoundBuffer.h"
#include "game/sound/CSoundManager.h"
#include "game/sound/RiffWave.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/sound/SoundData.h"

using namespace sound_test;

namespace {

// The manager runs on the host's audio device and timers. Output takes away everything mixed since
// the previous call, so each test reads its sound in pieces.
struct SoundFixture {
    platform::HeadlessHost host;
    CSoundManager manager;
    SoundFixture() { manager.Init(host.audio(), host.timers()); }
    std::vector<int16_t> Output() { return host.clockedAudio().TakeOutput(); }
};

// The bytes are copied into 16-bit samples in host byte order. An odd last byte is dropped.
std::vector<int16_t> Samples(const std::vector<uint8_t>& pcm)
{
    std::vector<int16_t> samples(pcm.size() / 2);
    std::memcpy(samples.data(), pcm.data(), samples.size() * 2);
    return samples;
}

// tone3s.ogg is decoded whole in one non-looping read, the reference the mixer's output is
// compared with.
std::vector<int16_t> DecodedTone()
{
    const std::vector<uint8_t> tone = ReadData("tone3s.ogg");
    COggVorbis ogg;
    EXPECT_EQ(ogg.OpenStatic(tone.data(), tone.size()), 0);
    std::vector<uint8_t> pcm(ogg.TotalBytes());
    ogg.Read(pcm.data(), pcm.size(), false);
    return Samples(pcm);
}

TEST(SoundBuffer, AStreamPlaysItsDataThroughTheRingAndStopsASecondAfterTheEnd)
{
    SoundFixture f;
    const std::vector<uint8_t> tone = ReadData("tone3s.ogg");
    CSoundBuffer buffer;
    ASSERT_EQ(f.manager.CreateBuffer(&buffer, tone.data(), tone.size(), CSoundManager::kStreaming), 0);
    EXPECT_EQ(buffer.GetKind(), CSoundBuffer::kStreaming);
    // The ring holds one second, 44100 × 4 = 176400 bytes, while the tone lasts three.
    EXPECT_EQ(buffer.GetSize(), 176400u);
    EXPECT_EQ(f.manager.StreamCount(), 1);
    ASSERT_EQ(buffer.Play(0), 0);
    // Playing a buffer that already plays returns 2.
    EXPECT_EQ(buffer.Play(0), 2);

    // End of data at 3 s: the ticks at 2.5 s and 3 s find it, the one at 3.5 s stops.
    f.host.virtualClock().Advance(3499);
    EXPECT_EQ(buffer.IsPlaying(), 1);
    f.host.virtualClock().Advance(1);
    EXPECT_EQ(buffer.IsPlaying(), 0);
    EXPECT_NE(g_errorLog.GetLastMessage().find("CSoundBufferStream SILENCE!! but..."), std::string::npos);

    const std::vector<int16_t> expected = DecodedTone();
    const std::vector<int16_t> out = f.Output();
    // 3.5 s × 44100 = 154350 frames of two channels. The first 132300 frames are the tone and the
    // last 22050 are silence.
    ASSERT_EQ(out.size(), 2u * 154350);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + expected.size(), out.end(), [](int16_t s) { return s == 0; }));

    // Rewound by the stop: it plays again from the start.
    ASSERT_EQ(buffer.Play(0), 0);
    f.host.virtualClock().Advance(600);
    const std::vector<int16_t> again = f.Output();
    EXPECT_TRUE(std::equal(again.begin(), again.end(), expected.begin()));
}

TEST(SoundBuffer, ALoopingStreamGoesOnWithoutAGapAndPauseResumesInPlace)
{
    SoundFixture f;
    const std::vector<uint8_t> tone = ReadData("tone3s.ogg");
    CSoundBuffer buffer;
    ASSERT_EQ(f.manager.CreateBuffer(&buffer, tone.data(), tone.size(), CSoundManager::kStreaming), 0);
    ASSERT_EQ(buffer.Play(1), 0);
    f.host.virtualClock().Advance(1000);
    // The first Pause returns 0, and pausing again while paused returns 1.
    ASSERT_EQ(buffer.Pause(), 0);
    EXPECT_EQ(buffer.Pause(), 1);
    f.host.virtualClock().Advance(2000);  // nothing is mixed or refilled meanwhile
    ASSERT_EQ(buffer.Play(1), 0);
    f.host.virtualClock().Advance(6000);
    EXPECT_EQ(buffer.IsPlaying(), 1);

    const std::vector<int16_t> tone16 = DecodedTone();
    std::vector<int16_t> out = f.Output();
    // Drop the pause's silence, then the sound must run on as the tone repeated.
    out.erase(out.begin() + 88200, out.begin() + 88200 + 2 * 88200);
    // 1 + 2 + 6 s of output minus the 2 s dropped leaves 7 s: the 3 s tone twice and one second
    // more, compared by index modulo its length.
    ASSERT_EQ(out.size(), 2u * 7 * 44100);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], tone16[i % tone16.size()]) << "sample " << i;
}

// A block-coded WAVE plays as its conversion: whole from a static buffer, and through the
// ring a block at a time, the cut last block included, when streamed.
TEST(SoundBuffer, ConvertedWaveFilesPlayStaticAndStreamed)
{
    SoundFixture f;
    // Stereo IMA at 44100 Hz, 505 frames a block: 2.3 s, long enough to stream.
    const std::vector<uint8_t> ima = MakeWaveChunks(AdpcmFormat(0x11, 2, 44100, 512), NoiseAdpcm(0x11, 2, 512, 512 * 200 + 77));
    std::vector<uint8_t> converted;
    {
        CAcm acm;
        RiffWave wave;
        ASSERT_EQ(wave.Parse(ima.data(), ima.size()), RiffWave::kOk);
        ASSERT_EQ(acm.OpenFormat(wave.Format(), wave.FormatChunk(), wave.Samples(), wave.SampleBytes()), 0);
        ASSERT_EQ(acm.Convert(converted), 0);
        // Of the cut block's 77 bytes, 8 are the stereo header, which gives one frame. 69 remain,
        // enough for eight 8-byte runs of 8 frames each, and the 5 leftover bytes give nothing.
        // That totals 101065 frames at 4 bytes.
        ASSERT_EQ(converted.size(), (200u * 505 + 1 + 8 * 8) * 4);  // the cut block: a header and 8 runs
    }
    const std::vector<int16_t> expected = Samples(converted);
    const size_t frames = expected.size() / 2;

    CSoundBuffer stat;
    ASSERT_EQ(f.manager.CreateBuffer(&stat, ima.data(), ima.size(), CSoundManager::kStatic), 0);
    EXPECT_EQ(stat.GetSize(), converted.size());
    ASSERT_EQ(stat.Play(0), 0);
    // 101065 frames last about 2.29 s, so 2500 ms plays the static buffer through.
    f.host.virtualClock().Advance(2500);
    std::vector<int16_t> out = f.Output();
    ASSERT_GE(out.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));

    CSoundBuffer stream;
    ASSERT_EQ(f.manager.CreateBuffer(&stream, ima.data(), ima.size(), CSoundManager::kStreaming), 0);
    // The ring is one second long whatever the source, and looping must repeat the whole
    // conversion, the cut block included.
    EXPECT_EQ(stream.GetSize(), 176400u);
    ASSERT_EQ(stream.Play(1), 0);
    f.host.virtualClock().Advance(5000);
    out = f.Output();
    ASSERT_EQ(out.size(), 2u * 5 * 44100);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], expected[i % (2 * frames)]) << "sample " << i;
}

TEST(SoundBuffer, StaticSoundsAndTheCodesOfBadData)
{
    SoundFixture f;
    CSoundBuffer buffer;
    const std::vector<uint8_t> wave = MakeWave(2, 44100, 16, ConstantPcm(4410, 1200));
    ASSERT_EQ(f.manager.CreateBuffer(&buffer, wave.data(), wave.size(), CSoundManager::kStatic), 0);
    EXPECT_EQ(buffer.GetKind(), CSoundBuffer::kStatic);
    EXPECT_EQ(f.manager.StreamCount(), 0);
    // -2000 is accepted. 100 and -10001 are refused with 1 and leave the volume at -2000.
    ASSERT_EQ(buffer.SetVolume(-2000), 0);
    EXPECT_EQ(buffer.SetVolume(100), 1);
    EXPECT_EQ(buffer.SetVolume(-10001), 1);
    EXPECT_EQ(buffer.GetVolume(), -2000);
    ASSERT_EQ(buffer.Play(0), 0);
    f.host.virtualClock().Advance(200);
    std::vector<int16_t> out = f.Output();
    // -2000 scales the constant 1200 to 120, a factor of a tenth. 4410 frames is 0.1 s, so the
    // left sample of frame 4409 is the last one heard and frame 4410 is already silent.
    EXPECT_EQ(out[0], 120);
    EXPECT_EQ(out[2 * 4409], 120);
    EXPECT_EQ(out[2 * 4410], 0);
    EXPECT_EQ(buffer.IsPlaying(), 0);
    buffer.SetMute(1);
    ASSERT_EQ(buffer.Play(1), 0);
    f.host.virtualClock().Advance(10);
    out = f.Output();
    EXPECT_EQ(out[0], 0);

    std::vector<uint8_t> noFormat = wave;
    // Byte 16 is the fmt size, byte 20 the format tag and byte 43 the top byte of the data size,
    // so 0x80 there claims at least 2 GB.
    noFormat[16] = 2;
    // MS-ADPCM plays, converted; a format that no conversion takes (MPEG audio) does not.
    const std::vector<uint8_t> adpcm = MakeWaveChunks(AdpcmFormat(2, 2, 44100, 512), NoiseAdpcm(2, 2, 512, 5000));
    std::vector<uint8_t> mpegInWave = wave;
    mpegInWave[20] = 0x55;
    std::vector<uint8_t> hugeData = wave;
    hugeData[43] = 0x80;
    const std::vector<uint8_t> text(300, 'x');
    const std::vector<uint8_t> tone = ReadData("tone3s.ogg");
    const std::vector<uint8_t> mp3 = MakeSilentMp3(20);
    // Headers and no sound: it decodes to nothing, which no device buffer holds.
    std::vector<uint8_t> oggHeadersOnly = ReadData("short.ogg");
    oggHeadersOnly.resize(3409);
    struct Case { const char* what; const std::vector<uint8_t>* data; int flags; int code; const char* message; };
    const Case cases[] = {
        {"no data", nullptr, CSoundManager::kStatic, 2, "mmioOpenの失敗"},
        {"fmt of 2 bytes", &noFormat, CSoundManager::kStatic, 4, "fmtチャンクが指定できない"},
        {"2 GB of data", &hugeData, CSoundManager::kStatic, 5, "データチャンクなさげ"},
        {"ADPCM", &adpcm, CSoundManager::kStatic, 0, nullptr},
        {"MPEG audio in a WAVE", &mpegInWave, CSoundManager::kStatic, 6, "非対応のWAVE FORMAT (tag 0x0055)"},
        {"text", &text, CSoundManager::kStatic, 7, "Waveファイルでない"},
        {"text streamed", &text, CSoundManager::kStreaming, 1, "m_Mp3.Open error"},
        {"short MP3 streamed", &mp3, CSoundManager::kStreaming, 1, "m_Mp3.Open error"},
        {"short MP3", &mp3, CSoundManager::kStatic, 0, nullptr},
        {"Ogg cut after its headers", &oggHeadersOnly, CSoundManager::kStatic, 7, "CreateSoundBuffer()"},
        {"Ogg", &tone, CSoundManager::kStatic, 0, nullptr},
    };
    for (const Case& c : cases) {
        // A marker message is written first, so a message left by an earlier case cannot satisfy
        // the search below.
        g_errorLog.Format("-");
        const int code = f.manager.CreateBuffer(&buffer, c.data ? c.data->data() : nullptr, c.data ? c.data->size() : 0, c.flags);
        EXPECT_EQ(code, c.code) << c.what;
        // The same buffer is reused for every case, and it has a device buffer only after a create
        // that returns 0.
        EXPECT_EQ(buffer.HasDeviceBuffer(), c.code == 0 ? 1 : 0) << c.what;
        if (c.message) {
            EXPECT_NE(g_errorLog.GetLastMessage().find(c.message), std::string::npos) << c.what;
        }
    }
    // The last case leaves the static Ogg tone in place: 132300 frames at 4 bytes.
    EXPECT_EQ(buffer.GetSize(), 132300u * 4);
    EXPECT_EQ(buffer.Play(0), 0);
    // A buffer that was never created refuses to play with 1.
    EXPECT_EQ(CSoundBuffer().Play(0), 1);
}

}  // namespace
