// The system files across start-up and shutdown of the game: when each is written, what a
// restart reads back, and the box shown when the read status cannot be had.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/engine/CGameApp.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine/ProbeTask.h"
#include "tests/engine/TestInstall.h"

namespace {

class SystemFilesStartupTest : public ::testing::Test {
protected:
    // One run of the game until frame `frames`; `onFrame` looks at it while it runs.
    void Run(int frames, const std::function<void(CGameApp&, int)>& onFrame = {})
    {
        CGameApp app;
        ProbeTask probe;
        probe.onFrame = [&](int frame) {
            if (onFrame) onFrame(app, frame);
            if (frame == frames) host.queue().PostQuit(0);
        };
        ASSERT_TRUE(app.ReadInstallInfo());
        host.queue().Clear();  // the quit the last run's window left behind
        app.GetTaskList().Add(&probe, 0x80000000);
        app.Init(800, 600, CMirthApp::kSystemMemorySurfaces, 0);
    }
    std::filesystem::path Sys(const char* name) const { return install.folder().Native("sys") / name; }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : host.boxes().shown()) texts.push_back(box.text);
        return texts;
    }

    platform::HeadlessHost host;
    TestInstall install;
};

TEST_F(SystemFilesStartupTest, FreshStartWritesTheReadStatusAtOnceAndTheSystemDataAtExit)
{
    bool checked = false;
    Run(1, [&](CGameApp& app, int) {
        checked = true;
        EXPECT_TRUE(std::filesystem::exists(Sys("kidoku.dat")));
        EXPECT_FALSE(std::filesystem::exists(Sys("system.dat")));
        EXPECT_TRUE(app.GetSaveData().ReadStatus().IsLoaded());
        EXPECT_EQ(app.GetSaveData().System().speakerColour[0], 0xFFFFFFu);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(std::filesystem::file_size(Sys("system.dat")), 22876u);
    EXPECT_TRUE(host.boxes().shown().empty());
}

TEST_F(SystemFilesStartupTest, SettingsChangedInPlayAreThereAfterARestart)
{
    Run(1, [](CGameApp& app, int) { app.GetSaveData().System().textSpeed = 9; });
    int seen = 0;
    Run(1, [&](CGameApp& app, int) { seen = app.GetSaveData().System().textSpeed; });
    EXPECT_EQ(seen, 9);
}

TEST_F(SystemFilesStartupTest, AReadStatusTooLargeToLoadIsReportedAndTheGameGoesOn)
{
    std::filesystem::create_directories(install.folder().Native("sys"));
    { std::ofstream(Sys("kidoku.dat")).put('\0'); }
    std::filesystem::resize_file(Sys("kidoku.dat"), (uint64_t{256} << 20) + 1);  // sparse
    int frames = 0;
    Run(2, [&](CGameApp&, int frame) { frames = frame; });
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"既読情報展開用の領域が確保できません", "既読が初期化されていません"}));
    EXPECT_EQ(std::filesystem::file_size(Sys("kidoku.dat")), (uint64_t{256} << 20) + 1);
}

}  // namespace
