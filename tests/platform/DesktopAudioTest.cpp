// The desktop back end's sound: SDL's dummy driver is a real device, and without any device
// a silent one stands in whose sounds still end on time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/desktop/DesktopHost.h"
#include "tests/common/ScopedEnvironment.h"

namespace platform::test {
namespace {

std::unique_ptr<DesktopHost> MakeHost()
{
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    return std::make_unique<DesktopHost>(argc, argv, DesktopOptions{true});
}

TEST(DesktopAudio, TheDummyDriverIsADevice)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    auto host = MakeHost();
    EXPECT_FALSE(host->audio().IsSilent());
}

TEST(DesktopAudio, WithoutADeviceSoundsPlaySilentlyAndEnd)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "nosuchdriver");
    auto host = MakeHost();
    ASSERT_TRUE(host->audio().IsSilent());
    auto buffer = host->audio().CreateBuffer(PcmFormat{}, 4410 * 4);  // 100 ms
    ASSERT_TRUE(buffer);
    buffer->Play(false);
    EXPECT_TRUE(buffer->IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(buffer->IsPlaying());
}

}  // namespace
}  // namespace platform::test
