// The software mixer on the headless device: cursors follow the virtual clock, buffers are
// added at their gain with saturation, other formats are stepped at their own rate, and
// the virtual refill timers fire in time order.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/headless/HeadlessHost.h"

namespace platform {
namespace {

// Interleaves each frame as left then right, writing each sample low byte first, four bytes per
// frame.
std::vector<uint8_t> Constant16(uint32_t frames, int16_t left, int16_t right)
{
    std::vector<uint8_t> pcm;
    for (uint32_t i = 0; i < frames; ++i)
        for (int16_t s : {left, right}) {
            pcm.push_back(static_cast<uint8_t>(s & 0xFF));
            pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
        }
    return pcm;
}

// Makes a buffer exactly the size of the data and writes all of it from offset 0.
std::unique_ptr<AudioBuffer> Filled(AudioDevice& device, const PcmFormat& format, const std::vector<uint8_t>& pcm)
{
    auto buffer = device.CreateBuffer(format, static_cast<uint32_t>(pcm.size()));
    EXPECT_TRUE(buffer);
    EXPECT_TRUE(buffer->Write(0, pcm.data(), static_cast<uint32_t>(pcm.size())));
    return buffer;
}

TEST(AudioMixer, CursorFollowsTheClockAndAOneShotBufferEndsInSilence)
{
    HeadlessHost host;
    auto buffer = Filled(host.audio(), PcmFormat{}, Constant16(44100, 1000, -1000));
    buffer->Play(false);
    // The mixer runs on the virtual clock, so advancing it 500 ms mixes 500 ms of output at once.
    host.virtualClock().Advance(500);
    uint32_t play = 0, write = 0;
    buffer->GetCursors(play, write);
    // 500 ms at 44100 frames per second is 22050 frames; at four bytes each, the cursor is the
    // byte offset 88200.
    EXPECT_EQ(play, 88200u);
    host.virtualClock().Advance(1000);
    EXPECT_FALSE(buffer->IsPlaying());
    const std::vector<int16_t> out = host.clockedAudio().TakeOutput();
    // 1500 ms of output is 66150 stereo frames, though the buffer holds only 44100.
    ASSERT_EQ(out.size(), 2u * 66150);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -1000);
    EXPECT_EQ(out[2 * 44099], 1000);
    // Frame 44100 is the first after the buffer's end, so the one-shot buffer has stopped and the
    // mixer emits silence.
    EXPECT_EQ(out[2 * 44100], 0);
}

TEST(AudioMixer, LoopingWrapsWithoutAGapAndStopKeepsThePosition)
{
    HeadlessHost host;
    auto buffer = Filled(host.audio(), PcmFormat{}, Constant16(441, 500, 500));
    buffer->Play(true);
    // 25 ms at 44100 Hz is 1102.5 frames; the output holds the 1102 whole ones.
    host.virtualClock().Advance(25);  // 2.5 passes
    const std::vector<int16_t> out = host.clockedAudio().TakeOutput();
    ASSERT_EQ(out.size(), 2u * 1102);
    // Every sample is 500, so the wrap from the last frame back to the first inserts no zeros.
    for (int16_t s : out) ASSERT_EQ(s, 500);
    buffer->Stop();
    uint32_t play = 0, write = 0;
    buffer->GetCursors(play, write);
    host.virtualClock().Advance(100);
    uint32_t later = 0;
    buffer->GetCursors(later, write);
    EXPECT_EQ(play, later);
    // Stop keeps the cursor at 1102 − 2 × 441 = 220 frames, 880 bytes, and further time does not
    // move it.
    EXPECT_EQ(play, 220u * 4);
}

TEST(AudioMixer, GainAttenuatesAndTheSumSaturates)
{
    HeadlessHost host;
    auto loud = Filled(host.audio(), PcmFormat{}, Constant16(4410, 30000, -30000));
    auto second = Filled(host.audio(), PcmFormat{}, Constant16(4410, 30000, -30000));
    auto quiet = Filled(host.audio(), PcmFormat{}, Constant16(4410, 20000, 20000));
    loud->Play(false);
    second->Play(false);
    host.virtualClock().Advance(10);
    std::vector<int16_t> out = host.clockedAudio().TakeOutput();
    // 30000 + 30000 clips to 32767 and −60000 to −32768 rather than wrapping.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    loud->Stop();
    second->Stop();

    struct Case { int32_t attenuation; int16_t expected; };
    // The expected values follow a gain of 10 to the power attenuation / 2000: −600 gives 0.501,
    // so 20000 becomes about 10024; −2000 gives 0.1; at −10000 and below nothing is heard.
    for (const Case& c : {Case{0, 20000}, Case{-600, 10024}, Case{-2000, 2000}, Case{-10000, 0}, Case{-12000, 0}}) {
        quiet->SetAttenuation(c.attenuation);
        quiet->Play(true);
        host.virtualClock().Advance(10);
        out = host.clockedAudio().TakeOutput();
        quiet->Stop();
        // The tolerance of 2 allows for rounding in the gain.
        EXPECT_NEAR(out.back(), c.expected, 2) << c.attenuation;
    }
}

TEST(AudioMixer, EightBitMonoAtHalfRatePlaysAtItsOwnSpeed)
{
    HeadlessHost host;
    PcmFormat format;
    format.channels = 1;
    format.samplesPerSec = 22050;
    format.bitsPerSample = 8;
    // Unsigned 8-bit samples centre on 128, so 192 is +64 and widens to 64 × 256 = 16384.
    auto buffer = Filled(host.audio(), format, std::vector<uint8_t>(22050, 128 + 64));
    buffer->Play(false);
    host.virtualClock().Advance(500);
    uint32_t play = 0, write = 0;
    buffer->GetCursors(play, write);
    // At 22050 frames per second and one byte per frame, 500 ms moves the cursor 11025 bytes.
    EXPECT_EQ(play, 11025u);
    const std::vector<int16_t> out = host.clockedAudio().TakeOutput();
    // The single mono channel is sent to both output channels.
    EXPECT_EQ(out[0], 64 * 256);
    EXPECT_EQ(out[1], 64 * 256);
    // Three channels and a zero sample rate are both refused, so no buffer is made.
    EXPECT_FALSE(host.audio().CreateBuffer(PcmFormat{3, 44100, 16}, 1024));
    EXPECT_FALSE(host.audio().CreateBuffer(PcmFormat{2, 0, 16}, 1024));
}

TEST(AudioMixer, VirtualTimersFireInOrderAtTheirTimeAndMayRearm)
{
    HeadlessHost host;
    VirtualClock& clock = host.virtualClock();
    std::vector<uint32_t> fired;
    // Records the time it fires and starts a fresh 500 ms timer until it has fired three times.
    std::function<void()> tick = [&] {
        fired.push_back(clock.NowMs());
        if (fired.size() < 3) host.timers().Start(500, tick);
    };
    host.timers().Start(500, tick);
    const uint32_t cancelled = host.timers().Start(700, [&] { fired.push_back(9999); });
    // A timer cancelled before its time never runs, so 9999 never appears.
    host.timers().Cancel(cancelled);
    clock.Advance(2000);
    // Each rearmed timer counts from when the previous one fired, giving 500, 1000 and 1500 within
    // one 2000 ms advance.
    EXPECT_EQ(fired, (std::vector<uint32_t>{500, 1000, 1500}));
    // Advance ends at its target time even after the last timer has fired.
    EXPECT_EQ(clock.NowMs(), 2000u);
}

}  // namespace
}  // namespace platform
