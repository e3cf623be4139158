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

TEST_F(SystemFilesStartupTest, TemporariesOfInterruptedWritesAreRemovedAndNothingElse)
{
    const std::filesystem::path root = install.folder().Native("");
    const char* stale[] = {"save/File3.sav.tmp0123456789abcdef", "save/File12.sav.tmpfedcba9876543210",
                           "sys/kidoku.dat.tmp00112233445566ff", "sys/system.dat.tmp8899aabbccddeeff"};
    const char* kept[] = {
        "save/File3.sav",                        // the save itself
        "save/File3.sav.tmp0123",                // too short for a temporary
        "save/File3.sav.tmp0123456789abcdeg",    // not hex
        "save/File3.sav.tmp0123456789abcdef0",   // too long
        "save/notes.txt.tmp0123456789abcdef",    // not a file the game writes
        "save/File.sav.tmp0123456789abcdef",     // no save number
        "sys/kidoku.dat",
        "sys/other.dat.tmp0123456789abcdef",
        "File1.sav.tmp0123456789abcdef",         // outside save/ and sys/
        "Movie/kidoku.dat.tmp0123456789abcdef",
    };
    const auto plant = [&](const char* name) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name) << "x";
    };
    for (const char* name : stale) plant(name);
    for (const char* name : kept) plant(name);
    std::filesystem::create_directories(root / "save" / "File4.sav.tmp0123456789abcdef");  // a folder stays

    Run(1);
    for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(root / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(root / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(root / "save" / "File4.sav.tmp0123456789abcdef"));
}

}  // namespace
