/*
 * Drives the script interpreter through ScriptFixture, which loads scripts from in-memory entries
 * and the kVariables table. The fixture also records the calls the interpreter makes toward
 * presentation. Interpret runs one line given as text, and Step runs the current script line and
 * moves LineIndex. RunLines keeps stepping until a result needs the caller, the story ends or the
 * run's budget is used up. The checks cover results, variable values, ScriptContext fields and
 * recorded events for conditions, arithmetic, calls across scripts, per-run error boxes, and
 * window, choice and sound commands.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace {

using namespace script_layout;

// A header row comes first, then rows of name,init,min,max. big spans the whole int32 range so no
// clamp hides wrap-around, while x is clamped to -1000..1000.
const char kVariables[] = "h\r\na,0,-100,100\r\nb,0,-100,100\r\nc,0,-100,100\r\nx,0,-1000,1000\r\nv,0,-99999,99999\r\n"
                          "big,0,-2147483648,2147483647\r\n";

TEST(Interpreter, IfGroupsAndConnectors)
{
    // Jumps when (a = 1 and b = 2) or c = 3.
    const struct {
        int a, b, c;
        bool jumps;
    } cases[] = {{1, 2, 0, true}, {1, 0, 0, false}, {0, 2, 3, true}, {0, 0, 0, false}, {1, 0, 3, true}};
    for (const auto& c : cases) {
        ScriptFixture f(kVariables);
        f.Load("<If L1,a=1,&,b=2,|,c=3><Mov x,1>[L1]<Mov x,2>");
        f.state->SetVariable("a", c.a);
        f.state->SetVariable("b", c.b);
        f.state->SetVariable("c", c.c);
        const ScriptResult result = f.interpreter.Step(*f.context);
        EXPECT_EQ(result, c.jumps ? ScriptResult::JUMPED : ScriptResult::NONE);
        EXPECT_EQ(f.context->LineIndex(), c.jumps ? 2 : 1);
    }
}

TEST(Interpreter, IfComparisons)
{
    ScriptFixture f(kVariables);
    ScriptControl control(*f.state);
    f.state->SetVariable("a", 5);
    const struct {
        const char* condition;
        bool holds;
    } cases[] = {{"a=5", true}, {"a==5", true}, {"a=>5", true}, {"a!=5", false}, {"a<=5", true},
                 {"a>=6", false}, {"a<6", true}, {"a>3", true}, {"a<>5", false}, {"a", false}, {"", false}};
    // = and == both test equality, and => reads as >=. <> is not-equal, so it fails at a=5. A bare
    // name or an empty condition never holds.
    for (const auto& c : cases) EXPECT_EQ(control.ConditionHolds(c.condition), c.holds) << c.condition;
}

TEST(Interpreter, IfWithParenthesisedComparisonStaysOneLine)
{
    ScriptFixture f(kVariables);
    f.Load("<If end,(a>3)>\r\n<Mov x,1>\r\n[end]<Mov x,2>\r\n#");
    f.state->SetVariable("a", 4);
    EXPECT_EQ(f.interpreter.Step(*f.context), ScriptResult::JUMPED);
    EXPECT_EQ(f.context->LineIndex(), 2);
}

TEST(Interpreter, ArithmeticAndSpacesDropped)
{
    ScriptFixture f(kVariables);
    const struct {
        const char* line;
        const char* variable;
        int32_t expected;
    } cases[] = {
        {"<Mov x, 1 2>", "x", 12}, {"<Add x,5>", "x", 17}, {"<Sub x,20>", "x", -3}, {"<Mul x,-4>", "x", 12},
        {"<Div x,5>", "x", 2}, {"<Div x,0>", "x", 0}, {"<Mov x,-7>", "x", -7}, {"<Div x,2>", "x", -3},
        {"<Mod x,4>", "x", -3}, {"<Mod x,0>", "x", 0}, {"<Inc x>", "x", 1}, {"<Dec x>", "x", 0},
        {"<Mov x,5000>", "x", 1000},  // clamped to the maximum
        {"<Mov nobody,5>", "nobody", -1},
        {"<Mov big,2147483647>", "big", 2147483647}, {"<Inc big>", "big", -2147483647 - 1},
        {"<Div big,-1>", "big", -2147483647 - 1}, {"<Mod big,-1>", "big", 0},
    };
    // The cases run in order on the same x, each starting from the previous value: 12 + 5 = 17, 17
    // - 20 = -3, -3 * -4 = 12 and 12 / 5 = 2. Division and modulo truncate toward zero (-7 / 2 =
    // -3, -3 mod 4 = -3), a zero divisor stores 0, and an unknown variable reads -1. On big, Inc
    // past the maximum wraps to the minimum, the minimum / -1 stays the minimum, and the minimum
    // mod -1 is 0.
    for (const auto& c : cases) {
        EXPECT_EQ(f.interpreter.Interpret(*f.context, c.line), ScriptResult::CONTINUE) << c.line;
        EXPECT_EQ(f.state->GetVariable(c.variable), c.expected) << c.line;
    }
}

TEST(Interpreter, RndRanges)
{
    ScriptFixture f(kVariables);
    // In 500 draws either argument order yields exactly 1 to 5, so the upper bound is left out and
    // reversed bounds give the same range. Equal bounds give that value.
    for (const char* line : {"<Rnd v,1,6>", "<Rnd v,6,1>"}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 500; ++i) {
            f.interpreter.Interpret(*f.context, line);
            seen.insert(f.state->GetVariable("v"));
        }
        EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4, 5})) << line;
    }
    f.interpreter.Interpret(*f.context, "<Rnd v,4,4>");
    EXPECT_EQ(f.state->GetVariable("v"), 4);
}

TEST(Interpreter, SyncMeasuresVirtualTime)
{
    ScriptFixture f(kVariables);
    // Only the virtual clock moves, so SyncEnd stores exactly the 250 ms advanced since SyncStart.
    f.host.virtualClock().Set(1000);
    f.interpreter.Interpret(*f.context, "<SyncStart>");
    f.host.virtualClock().Advance(250);
    f.interpreter.Interpret(*f.context, "<SyncEnd v>");
    EXPECT_EQ(f.state->GetVariable("v"), 250);
}

TEST(Interpreter, NinetyNineNestedCallsAndTheHundredthReports)
{
    ScriptFixture f(kVariables);
    f.Load("[sub]<Inc v>\r\n<JumpR sub>\r\n");
    // Each JumpR pushes a frame and lands on sub, and all 99 succeed without a box.
    for (int i = 0; i < 99; ++i) {
        ASSERT_EQ(f.interpreter.Interpret(*f.context, "<JumpR sub>"), ScriptResult::JUMPED) << i;
    }
    EXPECT_EQ(f.context->CallDepth(), 99);
    EXPECT_TRUE(f.host.boxes().shown().empty());
    f.context->SetLineIndex(1);
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "<JumpR sub>"), ScriptResult::FAILED);
    EXPECT_EQ(f.context->CallDepth(), 99);
    EXPECT_EQ(f.context->LineIndex(), 1);
    EXPECT_EQ(f.BoxTexts(), std::vector<std::string>{"JumpRのスタック数がオーバーしました。"});
    EXPECT_EQ(f.host.boxes().shown()[0].caption, "ERROR");
}

TEST(Interpreter, JumpRAndReturnAcrossScripts)
{
    ScriptFixture f(kVariables);
    f.entries->entries["sub.txt"] = "<Mov x,1>\r\n[entry]<Mov x,2>\r\n<Return>";
    f.Load("<JumpR entry,sub.txt>\r\n<Mov v,9>\r\n#");
    // Frame 0 keeps the caller's script name and the line after the JumpR (1), which is where
    // Return goes back to.
    EXPECT_EQ(f.interpreter.Step(*f.context), ScriptResult::JUMPED);
    EXPECT_EQ(f.context->ScriptName(), "sub.txt");
    EXPECT_EQ(f.context->LineIndex(), 1);
    EXPECT_EQ(f.context->Text(ScriptContext::CallScriptOffset(0), kCallNameSize), "main.txt");
    EXPECT_EQ(f.context->Int(ScriptContext::CallLineOffset(0)), 1);
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::END);
    EXPECT_EQ(f.state->GetVariable("x"), 2);
    EXPECT_EQ(f.state->GetVariable("v"), 9);
    EXPECT_EQ(f.context->ScriptName(), "main.txt");
    EXPECT_EQ(f.context->CallDepth(), 0);
    // The read-status component heard of each load and of the return position.
    const std::vector<std::string> expected = {"Loaded sub.txt 0", "Position 1", "Loaded main.txt 0", "Position 1"};
    EXPECT_EQ(f.recorder.Events(), expected);
}

TEST(Interpreter, ReturnWithoutJumpRAndJumpClear)
{
    ScriptFixture f(kVariables);
    f.Load("<Return>\r\n#");
    // Return at depth 0 fails with a box. A JumpR to a missing label still pushes a frame, and
    // JumpClear drops every frame.
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "<Return>"), ScriptResult::FAILED);
    EXPECT_EQ(f.BoxTexts(), std::vector<std::string>{"JumpRのスタック数とReturnが一致しません。"});
    f.interpreter.Interpret(*f.context, "<JumpR nowhere>");
    EXPECT_EQ(f.context->CallDepth(), 1);
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "<JumpClear>"), ScriptResult::CONTINUE);
    EXPECT_EQ(f.context->CallDepth(), 0);
}

TEST(Interpreter, JumpToMissingScriptFailsAndKeepsTheRunningOne)
{
    ScriptFixture f(kVariables);
    f.Load("<JumpR x,gone.txt>\r\n<Mov v,3>\r\n#");
    // The failed load shows two boxes but pushes no frame, and the run goes on at the next main
    // line, which sets v.
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::END);
    EXPECT_EQ(f.BoxTexts(), (std::vector<std::string>{"スクリプトがありません", "スクリプトサイズが取得できませんでした"}));
    EXPECT_EQ(f.context->ScriptName(), "main.txt");
    EXPECT_EQ(f.context->CallDepth(), 0);
    EXPECT_EQ(f.state->GetVariable("v"), 3);
}

TEST(Interpreter, ReturnToAScriptThatCannotBeLoadedStillPops)
{
    ScriptFixture f(kVariables);
    f.Load("<Return>\r\n<Mov v,3>\r\n#");
    f.context->SetText(ScriptContext::CallScriptOffset(0), kCallNameSize, "gone.txt");
    f.context->SetInt(ScriptContext::CallLineOffset(0), 7);
    f.context->SetCallDepth(1);
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::END);
    EXPECT_EQ(f.context->CallDepth(), 0);
    EXPECT_EQ(f.context->ScriptName(), "main.txt");
    EXPECT_EQ(f.state->GetVariable("v"), 3);
}

TEST(Interpreter, ReloadsCountAgainstTheRunByTheirSize)
{
    ScriptFixture f(kVariables);
    // A jump into its own script reads 64 KiB of comment again each time round.
    f.Load("[a]\r\n<Inc v>\r\n<Jump a,main.txt>\r\n/*" + std::string(64 * 1024, 'x') + "*/\r\n");
    // RunLines returns NONE once the reloaded bytes use up the run's budget. Each pass re-reads
    // the 64 KiB comment, which keeps the count between 1 and 10.
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::NONE);
    const int reloads = f.state->GetVariable("v");
    EXPECT_GE(reloads, 1);
    EXPECT_LE(reloads, 10);
    // The next run goes on where this one stopped.
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::NONE);
    EXPECT_GT(f.state->GetVariable("v"), reloads);
}

TEST(Interpreter, AFailingLoopRaisesEachBoxOncePerRun)
{
    ScriptFixture f(kVariables);
    // Each pass fails a Return at depth 0, fails a JumpR into a missing script and jumps back, so
    // the loop never ends by itself. RunLines still stops with NONE and shows each of the three
    // boxes once.
    f.Load("[a]\r\n<Return>\r\n<JumpR a,gone.txt>\r\n<Jump a>\r\n");
    const std::vector<std::string> once = {"JumpRのスタック数とReturnが一致しません。", "スクリプトがありません",
                                           "スクリプトサイズが取得できませんでした"};
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::NONE);
    EXPECT_EQ(f.BoxTexts(), once);
    // The next run (the next frame) shows them again, once each.
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::NONE);
    EXPECT_EQ(f.BoxTexts().size(), 2 * once.size());
    // Outside a run every box is shown.
    f.interpreter.Interpret(*f.context, "<Return>");
    f.interpreter.Interpret(*f.context, "<Return>");
    EXPECT_EQ(f.BoxTexts().size(), 2 * once.size() + 2);
}

TEST(Interpreter, MissingLabelAndLabelOnLastLine)
{
    ScriptFixture f(kVariables);
    f.Load("<Jump nowhere>\r\n<Jump end>\r\n<Mov v,1>\r\n[end]");
    // A label on the last line points one past it, which equals LineCount.
    EXPECT_EQ(f.state->FindLabel("end"), f.state->LineCount());
    // A jump to a missing label still reports JUMPED, but it only moves on to the next line.
    EXPECT_EQ(f.interpreter.Step(*f.context), ScriptResult::JUMPED);
    EXPECT_EQ(f.context->LineIndex(), 1);  // no jump: on after the line
    EXPECT_EQ(f.interpreter.Step(*f.context), ScriptResult::JUMPED);
    EXPECT_EQ(f.context->LineIndex(), 3);
    // Running off the end ends the story instead of spinning on empty lines.
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::END);
    EXPECT_EQ(f.state->GetVariable("v"), 0);
}

TEST(Interpreter, KeywordAfterTwoTextLinesHandsBothToThePage)
{
    ScriptFixture f(kVariables);
    f.Load("一行目\r\n二行目\r\n<KW>\r\n#");
    // The two text lines join without a separator into one page, handed over at the KW.
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::WAIT_CLICK);
    EXPECT_EQ(f.recorder.KeywordPages(), std::vector<std::string>{"一行目二行目"});
    EXPECT_EQ(f.context->LineIndex(), 4);
    // The read-status check runs before the page goes to the backlog.
    const auto& events = f.recorder.Events();
    ASSERT_GE(events.size(), 2u);
    // ReadKW carries the same line index the context ends on.
    EXPECT_EQ(events[events.size() - 2], "ReadKW 4");
    EXPECT_EQ(events.back(), "KW 0");
}

TEST(Interpreter, SpeakerNameLine)
{
    ScriptFixture f(kVariables);
    f.Load("【ミナ】\r\nこんにちは<KW>");
    // The bracketed line yields NAME. The events show the speaker being set, then ReadName with
    // index 1, then the presentation, in that order.
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::NAME);
    EXPECT_EQ(f.interpreter.LastCommand().keyword, "名前");
    EXPECT_EQ(f.recorder.Events(), (std::vector<std::string>{"Speaker 0 ミナ", "ReadName 1", "Present 名前 ミナ"}));
    // A name longer than 31 bytes is cut on a character boundary.
    f.interpreter.Interpret(*f.context, "【" + std::string(40, 'n') + "】");
    EXPECT_EQ(f.interpreter.LastCommand().Arg(0).size(), 31u);
}

TEST(Interpreter, RunLinesPresentsContinuingLinesAndStopsOnTheFirstWaitingOne)
{
    ScriptFixture f(kVariables);
    f.Load("<BgSetRate Def>\r\n<WinCurrent 1>\r\n<Unknown>\r\n<RenderSet>\r\n<Mov x,1>\r\n<UpDate Fade,500>\r\n#");
    // BgSetRate is presented and stops the run with SCENE_EDIT. The next run presents WinCurrent
    // and passes the unknown command and RenderSet without presenting them. It then runs the Mov
    // and stops at UpDate with SCENE_COMMIT.
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::SCENE_EDIT);
    EXPECT_EQ(f.recorder.Events(), std::vector<std::string>{"Present BgSetRate Def"});
    f.recorder.ClearEvents();
    EXPECT_EQ(f.interpreter.RunLines(*f.context), ScriptResult::SCENE_COMMIT);
    EXPECT_EQ(f.recorder.Events(), (std::vector<std::string>{"Present WinCurrent 1", "Present UpDate Fade,500"}));
    EXPECT_EQ(f.context->CurrentWindow(), 1);
    EXPECT_EQ(f.state->GetVariable("x"), 1);
}

TEST(Interpreter, WindowCommands)
{
    ScriptFixture f(kVariables);
    ScriptContext& c = *f.context;
    // Window 3 is refused, and the current window stays 0.
    EXPECT_EQ(f.interpreter.Interpret(c, "<WinCurrent 3>"), ScriptResult::FAILED);
    EXPECT_EQ(c.CurrentWindow(), 0);
    f.interpreter.Interpret(c, "<WinCurrent 2>");
    // Red 256 keeps only its low byte, 0, and the closing tag later resets red to 255.
    f.interpreter.Interpret(c, "<WinFontColor 256,2,3>");
    EXPECT_EQ(c.Byte(ScriptContext::StyleOffset(2)), 0);
    EXPECT_EQ(c.Byte(ScriptContext::StyleOffset(2) + 2), 3);
    f.interpreter.Interpret(c, "</WinFontColor>");
    EXPECT_EQ(c.Byte(ScriptContext::StyleOffset(2)), 255);
    f.interpreter.Interpret(c, "<WinFontSize 6,-2>");
    EXPECT_EQ(c.Int(ScriptContext::StyleOffset(2) + style::glyphWidth), 24);
    EXPECT_EQ(c.Int(ScriptContext::StyleOffset(2) + style::glyphHeight), 16);
    EXPECT_EQ(f.interpreter.Interpret(c, "<WinFrame on>"), ScriptResult::WINDOW_REDRAW);
    EXPECT_EQ(c.Int(ScriptContext::WindowRecordOffset(2)), 1);
    EXPECT_EQ(f.interpreter.Interpret(c, "<WinImage win.bmp>"), ScriptResult::WINDOW_IMAGE);
    EXPECT_EQ(c.Text(ScriptContext::WindowRecordOffset(2) + window_record::imageName, kNameSize), "win.bmp");
    // WinSetPry names its window in the first argument, so window 1 gets priority 2 even though
    // window 2 is current.
    f.interpreter.Interpret(c, "<WinSetPry 1,2,3>");
    EXPECT_EQ(c.Byte(ScriptContext::WindowRecordOffset(1) + window_record::priority), 2);
    // On, off and ON are all accepted, so these words are read regardless of case.
    f.interpreter.Interpret(c, "<WaitIcon On>");
    f.interpreter.Interpret(c, "<SysLock off>");
    f.interpreter.Interpret(c, "<WinDisplay ON>");
    f.interpreter.Interpret(c, "<SceneSet 第一話>");
    EXPECT_EQ(c.Int(waitIconOn.offset), 1);
    EXPECT_EQ(c.Int(sysLockOn.offset), 0);
    EXPECT_EQ(c.Int(windowDisplayOn.offset), 1);
    EXPECT_EQ(c.Text(sceneName.offset, kNameSize), "第一話");
    f.recorder.ClearEvents();
    // Full and Comma give full-width digits grouped with commas. -1 prints as its unsigned 32-bit
    // value 4294967295. Every text event is tagged with the current window, 2.
    f.interpreter.Interpret(c, "<WinNumber 1234567,Full,Comma>");
    f.interpreter.Interpret(c, "<WinNumber -1>");
    f.interpreter.Interpret(c, "<CR>");
    f.interpreter.Interpret(c, "<WinRubi 漢字,かんじ>");
    f.interpreter.Interpret(c, "<WinClear>");
    const std::vector<std::string> expected = {"Text 2 １，２３４，５６７", "Text 2 4294967295", "Text 2 \n",
                                               "Ruby 2 漢字 かんじ", "Clear 2"};
    EXPECT_EQ(f.recorder.Events(), expected);
}

TEST(Interpreter, ChoiceCommands)
{
    ScriptFixture f(kVariables);
    ScriptContext& c = *f.context;
    // Entry 1 keeps its number, label and caption. With only two arguments, as for entry 2, the
    // second argument becomes the caption and the label stays empty.
    f.interpreter.Interpret(c, "<SltAdd 1,goLeft,左へ行く>");
    f.interpreter.Interpret(c, "<SltAdd 2,見るだけ>");
    EXPECT_EQ(c.Byte(ScriptContext::ChoiceOffset(1) + choice::number), 1);
    EXPECT_EQ(c.Text(ScriptContext::ChoiceOffset(1) + choice::label, kNameSize), "goLeft");
    EXPECT_EQ(c.Text(ScriptContext::ChoiceOffset(1) + choice::caption, choice::captionSize), "左へ行く");
    EXPECT_EQ(c.Text(ScriptContext::ChoiceOffset(2) + choice::label, kNameSize), "");
    EXPECT_EQ(c.Text(ScriptContext::ChoiceOffset(2) + choice::caption, choice::captionSize), "見るだけ");
    // Entry 5 lies outside the list and is refused.
    EXPECT_EQ(f.interpreter.Interpret(c, "<SltAdd 5,x,y>"), ScriptResult::FAILED);
    f.interpreter.Interpret(c, "<SltDel 1>");
    EXPECT_EQ(c.Text(ScriptContext::ChoiceOffset(1) + choice::caption, choice::captionSize), "");
    // Blue 300 is stored by its low byte, 300 - 256 = 44. Kind 1 marks the entry as used, and
    // SltMaskDel ALL puts it back to 0.
    f.interpreter.Interpret(c, "<SltMaskAdd 15,door,255,0,300>");
    EXPECT_EQ(c.Byte(ScriptContext::MaskChoiceOffset(15) + choice::kind), 1);
    EXPECT_EQ(c.Byte(ScriptContext::MaskChoiceOffset(15) + choice::keyRgb + 2), 44);
    f.interpreter.Interpret(c, "<SltMaskDel ALL>");
    EXPECT_EQ(c.Byte(ScriptContext::MaskChoiceOffset(15) + choice::kind), 0);
    EXPECT_EQ(f.interpreter.Interpret(c, "<SltRun>"), ScriptResult::CHOICE);
    EXPECT_EQ(c.Byte(choicePending.offset), 1);
    EXPECT_EQ(f.interpreter.Interpret(c, "<SltMaskRun>"), ScriptResult::MASK_CHOICE);
}

TEST(Interpreter, SoundCommands)
{
    ScriptFixture f(kVariables);
    ScriptContext& c = *f.context;
    // SndLoad only records the file and returns CONTINUE. SndPlay with BUF and LOOP sets loop and
    // resumeOnLoad on channel 0, and SndStop clears resumeOnLoad. The events show bgm01 on channel
    // 0, se02 on 3 and voice02 on 6.
    EXPECT_EQ(f.interpreter.Interpret(c, "<SndLoad bgm01,theme.ogg>"), ScriptResult::CONTINUE);
    EXPECT_EQ(f.interpreter.Interpret(c, "<SndPlay bgm01,BUF,LOOP>"), ScriptResult::SOUND);
    EXPECT_EQ(c.Text(ScriptContext::ChannelOffset(0), kNameSize), "theme.ogg");
    EXPECT_EQ(c.Int(ScriptContext::ChannelOffset(0) + channel::loop), 1);
    EXPECT_EQ(c.Int(ScriptContext::ChannelOffset(0) + channel::resumeOnLoad), 1);
    EXPECT_EQ(f.interpreter.Interpret(c, "<SndPlay se02,door.wav,,0,FADES,800>"), ScriptResult::SOUND);
    EXPECT_EQ(f.interpreter.Interpret(c, "<SndStop bgm01,FADE,1000>"), ScriptResult::SOUND);
    EXPECT_EQ(c.Int(ScriptContext::ChannelOffset(0) + channel::resumeOnLoad), 0);
    // bgm03 is refused.
    EXPECT_EQ(f.interpreter.Interpret(c, "<SndPlay bgm03,x.ogg>"), ScriptResult::FAILED);
    EXPECT_EQ(f.interpreter.Interpret(c, "<SndPlay voice02,v001.ogg>"), ScriptResult::SOUND);
    EXPECT_EQ(c.Text(ScriptContext::PageOffset(0) + page::voiceNames + kNameSize, kNameSize), "v001.ogg");
    // While skipping, voice01 still stores its name in the page's first voice slot, but it returns
    // FAILED and records no play event.
    f.recorder.SetSkipping(true);
    EXPECT_EQ(f.interpreter.Interpret(c, "<SndPlay voice01,v002.ogg>"), ScriptResult::FAILED);
    EXPECT_EQ(c.Text(ScriptContext::PageOffset(0) + page::voiceNames, kNameSize), "v002.ogg");
    const std::vector<std::string> expected = {
        "Sound Load 0 theme.ogg - 0", "Sound Play 0 BUF buf loop - -1", "Sound Play 3 door.wav FADES 800",
        "Sound Stop 0  FADE 1000", "Sound Play 6 v001.ogg - -1"};
    EXPECT_EQ(f.recorder.Events(), expected);
}

TEST(Interpreter, SceneLayerNumbersOutsideTheTableAreRefused)
{
    ScriptFixture f(kVariables);
    // Layer 4 is accepted and layer 5 refused. For deletion, all is accepted and -1 refused.
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "<ChrSet 5,a.bmp>"), ScriptResult::FAILED);
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "<ChrSet 4,a.bmp>"), ScriptResult::SCENE_EDIT);
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "<ChrDel all>"), ScriptResult::SCENE_EDIT);
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "<ChrDel -1>"), ScriptResult::FAILED);
}

TEST(Interpreter, LineKindsAndStartStory)
{
    ScriptFixture f(kVariables);
    // A # line ends the story, an unknown command gives NONE and an empty line gives CONTINUE.
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "#end"), ScriptResult::END);
    EXPECT_EQ(f.interpreter.Interpret(*f.context, "<NoSuchThing 1>"), ScriptResult::NONE);
    EXPECT_EQ(f.interpreter.Interpret(*f.context, ""), ScriptResult::CONTINUE);
    f.entries->entries["main.txt"] = "<Mov x,1>\r\n#";
    f.state->SetVariable("x", 50);
    f.context->SetCallDepth(3);
    // StartStory clears the call stack and puts variables back to their initial values: x reads 0,
    // so the script's Mov has not run yet. It then records the StartStory event.
    EXPECT_EQ(f.interpreter.StartStory(*f.context, "main.txt"), 1);
    EXPECT_EQ(f.context->CallDepth(), 0);
    EXPECT_EQ(f.state->GetVariable("x"), 0);
    EXPECT_EQ(f.context->ScriptName(), "main.txt");
    EXPECT_EQ(f.recorder.Events().back(), "StartStory");
}

}  // namespace
