// Text choices as the player meets them in a running story: the page after a choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/CGameApp.h"
#include "game/script/ScriptContext.h"
#include "tests/engine/GameRun.h"

namespace {

// Row 0 of two runs from y 143 to 218, row 1 from 218 to 293.
constexpr const char* kTwoRows = "<SltAdd 0,yes,Yes>\r\n<SltAdd 1,no,No>\r\n<SltRun>\r\n"
                                 "[yes]\r\n<Mov day,10>\r\nYes page\r\n<KW>\r\n#\r\n"
                                 "[no]\r\n<Mov day,20>\r\nNo page\r\n<KW>\r\n#\r\n";

}  // namespace

TEST(ChoicePlayTest, APageAfterAChoiceShowsItsText)
{
    const struct {
        const char* what;
        std::string script;
        bool clickSecondRow;
    } cases[] = {
        {"a row taken with a click", std::string("Where to?\r\n") + kTwoRows, true},
        // Without rows there is nothing to choose and the story goes straight on.
        {"a choice without rows", "Where to?\r\n<SltRun>\r\nOn we go\r\n<KW>\r\n#\r\n", false},
    };
    for (const auto& c : cases) {
        GameRun run(c.script);
        int waitingFrames = 0;
        std::vector<int> hiddenText;
        run.Play(40, [&](int frame) {
            if (c.clickSecondRow && frame == 5) run.Post(WM_MOUSEMOVE, 0, At(300, 250));
            if (c.clickSecondRow && frame == 7) run.Click(300, 250);
            if (frame < 10 || !run.game().IsPageWaiting()) return;
            ++waitingFrames;
            const ScriptContext& context = run.game().GetContext();
            EXPECT_GT(context.Page(context.CurrentWindowIndex()).GlyphCount(), 0) << c.what;
            if (!run.game().MessageWindow().IsTextLayerShown(context)) hiddenText.push_back(frame);
        });
        EXPECT_GT(waitingFrames, 0) << c.what;
        EXPECT_TRUE(hiddenText.empty()) << c.what << ": the text layer is hidden from frame " << hiddenText.front();
    }
}
