// Text choices as the player meets them in a running story: the page after a choice, the
// window emptied when one is taken, the cursor keys and the pointer over the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/CGameApp.h"
#include "game/persist/SystemData.h"
#include "game/script/CPointerGlide.h"
#include "game/script/CSelect.h"
#include "game/script/ScriptContext.h"
#include "game/script/WindowLayers.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/engine/GameRun.h"

namespace {

// Row 0 of two runs from y 143 to 218, row 1 from 218 to 293.
constexpr const char* kTwoRows = "<SltAdd 0,yes,Yes>\r\n<SltAdd 1,no,No>\r\n<SltRun>\r\n"
                                 "[yes]\r\n<Mov day,10>\r\nYes page\r\n<KW>\r\n#\r\n"
                                 "[no]\r\n<Mov day,20>\r\nNo page\r\n<KW>\r\n#\r\n";

// True only when every value in the picture's alpha plane is zero; a plane with no rows or columns
// also counts as transparent.
bool Transparent(const CDirectDrawSurface& picture)
{
    const CAlphaPlane* plane = picture.GetAlphaPlane();
    for (int y = 0; y < plane->GetHeight(); ++y)
        for (int x = 0; x < plane->GetWidth(); ++x)
            if (plane->Row(y)[x] != 0) return false;
    return true;
}

// Reads the choice state from the script context; in these tests 1 means the rows are up and
// waiting, and a fall from 1 to 0 marks the frame after a row was taken.
int ChoiceMode(GameRun& run)
{
    return run.game().GetContext().Int(script_layout::choiceMode.offset);
}

}  // namespace

TEST(ChoicePlayTest, APageAfterAChoiceShowsItsText)
{
    // Each case names itself for the failure messages, and says whether the second row must be
    // taken before the following page appears.
    const struct {
        const char* what;
        std::string script;
        bool clickSecondRow;
    } cases[] = {
        {"a row taken with a click", std::string("Where to?\r\n") + kTwoRows, true},
        // Without rows there is nothing to choose and the story goes straight on.
        {"a choice without rows", "Where to?\r\n<SltRun>\r\nOn we go\r\n<KW>\r\n#\r\n", false},
    };
    // A fresh run per case, so the pages and frame counts of one case cannot carry into the next.
    for (const auto& c : cases) {
        GameRun run(c.script);
        int waitingFrames = 0;
        std::vector<int> hiddenText;
        run.Play(40, [&](int frame) {
            // The pointer is moved over the row before the click so the row is highlighted when
            // the button goes down; y 250 lies in row 1 (218 to 293), the "no" branch.
            if (c.clickSecondRow && frame == 5) run.Post(WM_MOUSEMOVE, 0, At(300, 250));
            if (c.clickSecondRow && frame == 7) run.Click(300, 250);
            // The first ten frames are left out so the question and the choice are past; after
            // that only frames that wait on a page are checked.
            if (frame < 10 || !run.game().IsPageWaiting()) return;
            ++waitingFrames;
            const ScriptContext& context = run.game().GetContext();
            EXPECT_GT(context.Page(context.CurrentWindowIndex()).GlyphCount(), 0) << c.what;
            if (!run.game().MessageWindow().IsTextLayerShown(context)) hiddenText.push_back(frame);
        });
        // Guards against a run that never reaches a waiting page, which would leave the per-frame
        // checks unrun and the test passing vacuously.
        EXPECT_GT(waitingFrames, 0) << c.what;
        EXPECT_TRUE(hiddenText.empty()) << c.what << ": the text layer is hidden from frame " << hiddenText.front();
    }
}

TEST(ChoicePlayTest, TakingAChoiceEmptiesTheWindowUntilTheNextPage)
{
    // A name line and a question ended by <KW> come before the two rows, so the window holds text
    // that taking the choice has to clear.
    GameRun run(std::string("\x81\x79\x8e\xe5\x90\x6c\x8c\xf6\x81\x7a\r\nWhere to?\r\n<KW>\r\n") + kTwoRows);  // 【主人公】
    SyntheticFonts fonts;
    fonts.SetAnyGlyph({"######", "#....#", "######"}, 2, 4);
    run.host.SetFonts(&fonts);
    run.settings = [&] { run.system().textSpeed = 0; };
    bool checked = false;
    int lastMode = 0;
    run.Play(40, [&](int frame) {
        // This click ends the <KW> wait after the question; the rows appear only afterwards.
        if (frame == 8) run.Click(400, 560);  // past the question
        if (frame == 14) run.Post(WM_MOUSEMOVE, 0, At(300, 180));
        // y 180 lies in row 0 (143 to 218), the "yes" branch, which sets day to 10.
        if (frame == 16) run.Click(300, 180);
        // Sampled every frame so the one frame where the mode drops from 1 to 0 can be caught.
        const int mode = ChoiceMode(run);
        if (lastMode == 1 && mode == 0 && !checked) {
            // The frame after the choice was taken, before the next line runs.
            checked = true;
            CMessageWindow& window = run.game().MessageWindow();
            const ScriptContext& context = run.game().GetContext();
            EXPECT_EQ(context.Page(0).GlyphCount(), 0);
            EXPECT_TRUE(window.IsTextLayerShown(context));
            ASSERT_NE(window.TextLayerPicture(context), nullptr);
            // The text layer is still shown, but its picture is fully transparent, so the window
            // looks empty rather than having its layer switched off.
            EXPECT_TRUE(Transparent(*window.TextLayerPicture(context)));
            EXPECT_EQ(context.Int(UiLayerOffset(window_layers::kHighlight) + script_layout::layer::visible), 0);
        }
        lastMode = mode;
    });
    run.host.SetFonts(nullptr);
    EXPECT_TRUE(checked);
    // Confirms that the row under the click, "yes", was the one taken.
    EXPECT_EQ(run.app().GetGameState().GetVariable("day"), 10);
}

TEST(ChoicePlayTest, KeysPlaceThePointerOnTheirRowAndThePointerGlidesToTheRowsWhenTheSettingIsOn)
{
    for (const bool follow : {true, false}) {
        GameRun run(kTwoRows);
        platform::MemoryWindow& window = run.host.memoryWindow();
        // A known start point: with gliding on, the first recorded move is 20 pixels right and
        // down from it, at (120, 120).
        window.PlacePointer(100, 100);
        run.settings = [&] { run.system().choiceMouseFollow = follow ? 1 : 0; };
        // Row 0 of two rows, 75 pixels tall, matching the 143 to 218 band noted for kTwoRows.
        const ChoiceRect row0{CSelect::kRowLeft, CSelect::RowTop(0, 2), CSelect::kRowRight, CSelect::RowTop(0, 2) + 75};
        int glideX = 0, glideY = 0, keyX = 0, keyY = 0;
        // The expected glide end and key spot come from the same helpers the game uses, so the
        // test checks where they are applied, not their arithmetic.
        CPointerGlide::GlideEnd(row0, glideX, glideY);
        CPointerGlide::KeySpot(row0, keyX, keyY);
        run.Play(40, [&](int frame) {
            if (frame == 14) {
                ASSERT_EQ(ChoiceMode(run), 1);
                if (follow) {
                    ASSERT_GE(window.pointerMoves().size(), 2u);
                    EXPECT_EQ(window.pointerMoves().front(), std::make_pair(120, 120));
                    EXPECT_EQ(window.pointerMoves().back(), std::make_pair(glideX, glideY));
                } else {
                    EXPECT_TRUE(window.pointerMoves().empty());
                }
                // Cleared so that the check at frame 18 sees only the move caused by the cursor
                // key.
                window.ClearPointerMoves();
                run.Post(WM_MOUSEMOVE, 0, At(300, 250));  // over the second row
            }
            if (frame == 16) {
                EXPECT_EQ(run.game().HighlightedRow(), 1);
                run.Key(VK_UP);
            }
            if (frame == 18) {
                // The Up key moves the pointer exactly once, straight to the key spot of row 0,
                // whether or not gliding is on.
                EXPECT_EQ(window.pointerMoves(), (std::vector<std::pair<int, int>>{{keyX, keyY}}));
            }
            // The pointer that last moved over the second row does not take the highlight back.
            if (frame == 24) {
                EXPECT_EQ(run.game().HighlightedRow(), 0);
                run.Key(VK_RETURN);
            }
        });
        // Return takes the highlighted row 0, "yes", in both settings.
        EXPECT_EQ(run.app().GetGameState().GetVariable("day"), 10) << "follow " << follow;
    }
}
