// The date and training screens in a running game: the story waits for each, the training
// screen ends auto mode, and the command clicked there decides where the story goes.
#include <gtest/gtest.h>

#include <string>

#include "game/persist/SystemData.h"
#include "tests/engine/GameRun.h"

namespace {

const TestInstall::Files kVariables = {
    {"num.csv", "名前,初期値,最小値,最大値\r\n日付,815,0,1231\r\nSEL_CID,0,0,2\r\nSEL_PID,-1,-1,11\r\n"
                "A_00_CMD,1,0,1\r\nM_体力,80,0,999\r\nFM_体力,90,0,999\r\nA_体力,40,0,999\r\n"}};

TEST(StoryScreensRun, TheStoryWaitsForTheDateAndTrainingScreensAndFollowsTheCommandClicked)
{
    GameRun run("<Date>\r\n<PlayStart>\r\n<If ended,SEL_PID=11>\r\nA command\r\n<KW>\r\n#\r\n"
                "[ended]\r\n<PlayEnd>\r\nThe end button\r\n<KW>\r\n#\r\n",
                {}, {}, {}, kVariables);
    run.settings = [&] { run.system().autoAdvance = 1; };
    int dateFrames = 0;
    int trainingFrame = 0;
    int afterFrame = 0;
    run.Play(240, [&](int frame) {
        const bool waiting = run.game().GetState() == CGameMain::kWaitingForTask;
        if (waiting && run.line() == 1) ++dateFrames;
        if (waiting && run.line() == 2 && !trainingFrame) {
            trainingFrame = frame;
            EXPECT_FALSE(run.game().IsAutoMode()) << "the player chooses on the training screen";
        }
        if (trainingFrame && frame == trainingFrame + 20) {
            run.Post(WM_MOUSEMOVE, 0, At(500, 390));
            run.Post(WM_LBUTTONDOWN, 0, At(500, 390));
            run.Post(WM_LBUTTONUP, 0, At(500, 390));
        }
        if (!afterFrame && run.line() >= 12) afterFrame = frame;
    });
    // 765 ms in, 1000 shown, 765 out (the cross-fade moves in steps of 3 ms) at 30 frames a second.
    EXPECT_GE(dateFrames, 75);
    EXPECT_LE(dateFrames, 80);
    ASSERT_GT(trainingFrame, 0);
    EXPECT_EQ(run.line(), 12) << "waiting on the end button's page";
    EXPECT_EQ(run.app().GetGameState().GetVariable("SEL_PID"), 11);
    // The click, the fade out, the result screen's fade in, four blinks and its fade out.
    EXPECT_GT(afterFrame, trainingFrame + 20 + 45);
}

}  // namespace
