// The options dialog over a scripted form: what each page shows, what each control stores
// in the working copy, and what "更新", "取り消し", the close box and "初期値" do to the live
// settings.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/persist/COptionDialog.h"
#include "game/persist/OptionDialogHost.h"
#include "game/text/CTextRenderer.h"
#include "tests/doubles/ScriptedOptionForm.h"
#include "tests/doubles/SyntheticFonts.h"
#include "tests/persist/SaveDataFixture.h"

namespace {

using namespace option_control;
using platform::OptionControlKind;
using platform::OptionFormEvents;

// Three speakers, each given as red, green, blue and a name. The speaker-list test expects exactly
// these names, with colours packed as 0xRRGGBB (Ann 0xFF0000, Bob 0x008000, Cid 0x0000FF).
const ArchiveFiles kFiles = {
    {"name.csv", "r,g,b,name\n255,0,0,Ann\n0,128,0,Bob\n0,0,255,Cid\n"},
    {"main.txt", "text\r\n"},
};

// Records the name of each dialog side effect in call order. Tests can then check which effects
// ran and in what sequence; an empty list means the dialog never reached the host.
class RecordingHost : public OptionDialogHost {
public:
    void ApplyMenuChecks(const SystemData& config) override
    {
        calls.push_back("menu");
        // Starts at -1, so a changed value shows that the menu checks were applied and with which
        // window setting.
        checkedWindowShown = config.windowShown;
    }
    void RefreshMessageWindow() override { calls.push_back("window"); }
    void ApplyVolumes() override { calls.push_back("volumes"); }
    void EndVoiceReplay() override { calls.push_back("replay"); }

    std::vector<std::string> calls;
    int checkedWindowShown = -1;
};

class OptionDialogTest : public ::testing::Test, public SaveDataFixture {
protected:
    // LoadSystemData runs before the dialog is built, so the dialog's working copy starts from
    // real live settings. The font families include an "@"-prefixed name and a 35-character name;
    // the font-list test expects both to be left out.
    void SetUp() override
    {
        Start(kFiles);
        data->LoadSystemData();
        ASSERT_EQ(renderer.Prepare(), 0);
        form.families = {"Gothic A", "@Gothic A", "Mincho B", std::string(35, 'x')};
        // The dialog keeps references to data, renderer, form and effects. dialogObject is
        // declared after them, so it is destroyed first.
        dialogObject = std::make_unique<COptionDialog>(*data, renderer, form, effects);
    }

    // The player's steps on the open dialog.
    void Step(ScriptedOptionForm::Step step) { form.Queue(std::move(step)); }
    // The whole live record is encoded, so comparing bytes catches a change in any field, not only
    // the ones a test names.
    std::vector<uint8_t> LiveBytes() { return EncodeSystemData(data->System()); }

    // Declared before renderer because members are initialised in declaration order and renderer
    // is built from fonts.
    SyntheticFonts fonts;
    CTextRenderer renderer{fonts};
    ScriptedOptionForm form;
    RecordingHost effects;
    std::unique_ptr<COptionDialog> dialogObject;
    COptionDialog& dialog() { return *dialogObject; }
};

// Works every control of every page once, each away from its current value.
void ChangeEveryControl(ScriptedOptionForm& form)
{
    // Queued picker results are used in order. 0x123456 answers the speaker-row activation below
    // and 0x654321 answers the read-colour button.
    form.QueueColour(0x123456);
    form.QueueColour(0x654321);
    form.Queue([](OptionFormEvents& e) {
        // Index 1 of the filtered list {"Gothic A", "Mincho B"} is "Mincho B".
        e.OnSelected(kFontList, 1);
        for (int id : {kAntialias, kShadow, kBold, kOutline}) e.OnChecked(id, true);
        // All four boxes are turned on, then antialias is turned off again, so the update test
        // expects antialias 0 and bold 1.
        e.OnChecked(kAntialias, false);
        // Tabs count from 0 and pages from 1, so tab 1 opens page 2.
        e.OnTabClicked(1);
        e.OnChecked(kSpeakerColoursOn, true);
        e.OnActivated(kSpeakerList, 0);
        for (int id : {kTextSpeed, kAutoSpeedNoVoice, kAutoSpeedVoice}) e.OnTrackMoved(id, 10);
        e.OnChecked(kAutoAdvance, true);
        // The read-colour box must be on first; while it is off, the button ignores clicks and no
        // picker opens.
        e.OnChecked(kReadColourOn, true);
        e.OnButtonClicked(kReadColourButton);
        e.OnTabClicked(2);
        for (int id : {kBgmVolume, kSeVolume, kVoiceVolume}) e.OnTrackMoved(id, 55);
        // All-mute is turned on, then the SE mute is turned off. Per the mute rule this clears
        // all-mute and SE while BGM stays muted, giving allMute 0, bgmMute 1 and seMute 0 after
        // the update.
        e.OnChecked(kAllMute, true);
        e.OnChecked(kDuckBgm, false);
        e.OnChecked(kSeMute, false);
    });
}

TEST_F(OptionDialogTest, CancelAndCloseBoxLeaveTheLiveSettingsUntouched)
{
    // Both ways of closing are tried. Each round takes its own snapshot because the live settings
    // must still equal the one before it.
    for (bool closeBox : {false, true}) {
        const std::vector<uint8_t> before = LiveBytes();
        ChangeEveryControl(form);
        Step([&](OptionFormEvents& e) { closeBox ? e.OnClosed() : e.OnButtonClicked(kCancel); });
        dialog().ShowOptionDialog(1);
        // The working copy must differ from the snapshot, which proves the controls really changed
        // it. The unchanged live bytes checked later then show that cancel discarded those
        // changes.
        EXPECT_NE(EncodeSystemData(dialog().WorkingCopy()), before);
        // The window page is reachable only by opening on it.
        Step([](OptionFormEvents& e) {
            e.OnChecked(kWindowShown, false);
            // The edit boxes are written after the track bars, so the last write (99) is what the
            // working copy keeps.
            for (int id : {kRedTrack, kGreenTrack, kBlueTrack, kAlphaTrack}) e.OnTrackMoved(id, 7);
            for (int id : {kRedEdit, kGreenEdit, kBlueEdit, kAlphaEdit}) e.OnEdited(id, "99");
        });
        Step([&](OptionFormEvents& e) { closeBox ? e.OnClosed() : e.OnButtonClicked(kCancel); });
        dialog().ShowOptionDialog(4);
        EXPECT_EQ(dialog().WorkingCopy().windowAlpha, 99);

        EXPECT_EQ(LiveBytes(), before) << "close box " << closeBox;
        // Neither cancel nor the close box may call any host effect.
        EXPECT_TRUE(effects.calls.empty());
    }
}

TEST_F(OptionDialogTest, UpdateMakesTheCopyLiveThenAppliesIt)
{
    ChangeEveryControl(form);
    Step([](OptionFormEvents& e) { e.OnButtonClicked(kUpdate); });
    dialog().ShowOptionDialog(1);

    EXPECT_FALSE(form.open());
    // After "更新" the live record must equal the working copy byte for byte.
    EXPECT_EQ(LiveBytes(), EncodeSystemData(dialog().WorkingCopy()));
    const SystemData& live = data->System();
    EXPECT_STREQ(live.fontName.data(), "Mincho B");
    EXPECT_EQ(live.antialias, 0);
    EXPECT_EQ(live.bold, 1);
    // The picker returned 0x123456 and the stored value is 0x563412, so the byte order is reversed
    // on storing.
    EXPECT_EQ(live.speakerColour[0], 0x563412u);  // red in the low byte
    EXPECT_EQ(live.textSpeed, 10);
    EXPECT_EQ(live.autoAdvance, 1);
    EXPECT_EQ(live.readRgb, (std::array<uint8_t, 3>{0x65, 0x43, 0x21}));
    EXPECT_EQ(live.voiceVolume, 55);
    EXPECT_EQ(live.allMute, 0);
    EXPECT_EQ(live.bgmMute, 1);
    EXPECT_EQ(live.seMute, 0);
    // There is no "replay" entry because layerOption did not change; the three effects run in this
    // order.
    EXPECT_EQ(effects.calls, (std::vector<std::string>{"menu", "window", "volumes"}));
}

TEST_F(OptionDialogTest, ChangedLayerOptionEndsTheVoiceReplay)
{
    // The live value is set away from its default, so pressing "初期値" changes it.
    data->System().layerOption = 1;  // "初期値" puts it back to 0
    Step([](OptionFormEvents& e) { e.OnButtonClicked(kDefaults); });
    Step([](OptionFormEvents& e) { e.OnButtonClicked(kUpdate); });
    dialog().ShowOptionDialog(3);
    // "replay" comes last, after the three effects that every update runs.
    EXPECT_EQ(effects.calls, (std::vector<std::string>{"menu", "window", "volumes", "replay"}));
}

TEST_F(OptionDialogTest, WindowColourBoxesClampAndFollowTheirTrackBars)
{
    // A typed value is clamped to 0..255. Empty text and "12a" store 0, leading zeros are dropped
    // when the value is shown again, and an overlong number clamps to 255.
    const struct {
        const char* typed;
        int32_t stored;
        const char* shown;
    } cases[] = {{"300", 255, "255"}, {"-5", 0, "0"}, {"128", 128, "128"}, {"", 0, "0"},
                 {"12a", 0, "0"},     {"0042", 42, "42"}, {"99999999999999", 255, "255"}};
    for (const auto& c : cases) {
        Step([&](OptionFormEvents& e) { e.OnEdited(kGreenEdit, c.typed); });
        // The check runs as a later step, while the dialog is still open, so it sees the controls
        // after the edit was handled.
        Step([&](OptionFormEvents&) {
            EXPECT_EQ(dialog().WorkingCopy().windowRgb[1], c.stored) << c.typed;
            EXPECT_EQ(form.Control(kGreenEdit)->editText, c.shown) << c.typed;
            EXPECT_EQ(form.Control(kGreenTrack)->value, c.stored) << c.typed;
            // The swatch is 0xRRGGBB with only green shifted into the middle byte. For example,
            // 128 gives 0x008000, so the test expects red and blue to be 0 here.
            EXPECT_EQ(form.Control(kWindowSwatch)->colour, uint32_t(c.stored) << 8) << c.typed;
        });
        dialog().ShowOptionDialog(4);
    }
    Step([](OptionFormEvents& e) { e.OnTrackMoved(kAlphaTrack, 77); });
    // Moving a track bar rewrites its edit box as decimal text.
    Step([&](OptionFormEvents&) { EXPECT_EQ(form.Control(kAlphaEdit)->editText, "77"); });
    dialog().ShowOptionDialog(4);
}

TEST_F(OptionDialogTest, SpeakerListShowsExactlyTheNamesOfNameCsv)
{
    Step([&](OptionFormEvents& e) {
        const platform::OptionControl* list = form.Control(kSpeakerList);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->kind, OptionControlKind::ListView);
        EXPECT_EQ(list->items, (std::vector<std::string>{"Ann", "Bob", "Cid"}));
        // The list shows 0xRRGGBB, while the stored value at the end is byte-reversed: 0xABCDEF is
        // stored as 0xEFCDAB.
        EXPECT_EQ(list->itemColours, (std::vector<uint32_t>{0xFF0000, 0x008000, 0x0000FF}));
        EXPECT_EQ(list->columnWidth, 270);
        // Row 3 is past the three names, so no picker opens and no queued colour is used. The
        // cancelled picker on row 1 therefore uses the nullopt.
        e.OnActivated(kSpeakerList, 3);  // past the list: nothing opens
        e.OnActivated(kSpeakerList, 1);  // cancelled picker: nothing changes
        e.OnActivated(kSpeakerList, 2);
        EXPECT_EQ(form.Control(kSpeakerList)->itemColours[2], 0xABCDEFu);
    });
    form.QueueColour(std::nullopt);
    form.QueueColour(0xABCDEF);
    dialog().ShowOptionDialog(2);
    // Two picker starts, for rows 1 and 2, both start from white rather than the row's colour, and
    // all sixteen custom colours are white.
    EXPECT_EQ(form.pickerStarts(), (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF}));
    std::array<uint32_t, 16> white;
    white.fill(0xFFFFFF);
    EXPECT_EQ(form.lastCustomColours(), white);
    // Bob's green is 0x008000 in either byte order, so the unchanged value looks the same.
    EXPECT_EQ(dialog().WorkingCopy().speakerColour[1], 0x008000u);
    EXPECT_EQ(dialog().WorkingCopy().speakerColour[2], 0xEFCDABu);
}

TEST_F(OptionDialogTest, ReadColourButtonAndSwatchFollowTheirBox)
{
    form.QueueColour(0x102030);
    Step([&](OptionFormEvents& e) {
        EXPECT_FALSE(form.Control(kReadColourButton)->enabled);
        EXPECT_FALSE(form.Control(kReadColourSwatch)->enabled);
        // The button is disabled, so this click must not open a picker; pickerStarts later holds
        // only one entry.
        e.OnButtonClicked(kReadColourButton);  // disabled: no picker
        e.OnChecked(kReadColourOn, true);
        EXPECT_TRUE(form.Control(kReadColourButton)->enabled);
        EXPECT_TRUE(form.Control(kReadColourSwatch)->enabled);
        e.OnButtonClicked(kReadColourButton);
        // The swatch shows the picker's value as returned, without the byte reversal used when
        // storing.
        EXPECT_EQ(form.Control(kReadColourSwatch)->colour, 0x102030u);
    });
    dialog().ShowOptionDialog(2);
    EXPECT_EQ(form.pickerStarts(), (std::vector<uint32_t>{0x00FFFF}));  // the colour it had
}

TEST_F(OptionDialogTest, OpeningOnTheWindowPageThenTabsSwitchNormally)
{
    Step([&](OptionFormEvents& e) {
        // The window page has no tab of its own, so three tabs are shown and none is selected
        // (-1).
        EXPECT_EQ(form.view().tabs.size(), 3u);
        EXPECT_EQ(form.view().selectedTab, -1);
        EXPECT_NE(form.Control(kWindowSwatch), nullptr);
        e.OnTabClicked(0);
        EXPECT_EQ(dialog().Page(), 1);
        EXPECT_EQ(form.view().selectedTab, 0);
        EXPECT_EQ(form.Control(kFontList)->kind, OptionControlKind::ListBox);
        // Clicking the shown tab builds nothing, and tab 5 is out of range and ignored. Only pages
        // 4, 1 and 3 are built, which gives three builds.
        e.OnTabClicked(0);  // the tab shown: nothing is built again
        e.OnTabClicked(5);
        e.OnTabClicked(2);
        EXPECT_EQ(form.Control(kAllMute)->kind, OptionControlKind::CheckBox);
    });
    dialog().ShowOptionDialog(4);
    EXPECT_EQ(form.pagesBuilt(), 3);
    EXPECT_EQ(dialog().Page(), 3);
}

TEST_F(OptionDialogTest, MutesRule)
{
    // Each row opens the sound page afresh from the live settings. All-mute on sets all four
    // boxes, and all-mute off clears all four even if it was not on. Turning one box off after
    // all-mute clears all-mute and that box only. Turning the three boxes on one by one does not
    // set all-mute.
    const struct {
        std::vector<std::pair<int, bool>> clicks;
        int32_t all, bgm, se, voice;
    } cases[] = {
        {{{kAllMute, true}}, 1, 1, 1, 1},
        {{{kAllMute, true}, {kAllMute, false}}, 0, 0, 0, 0},
        {{{kAllMute, true}, {kVoiceMute, false}}, 0, 1, 1, 0},
        {{{kBgmMute, true}, {kSeMute, true}, {kVoiceMute, true}}, 0, 1, 1, 1},
        {{{kBgmMute, true}, {kAllMute, false}}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Step([&](OptionFormEvents& e) {
            for (const auto& [id, on] : c.clicks) e.OnChecked(id, on);
            EXPECT_EQ(form.Control(kAllMute)->value, c.all);
            EXPECT_EQ(form.Control(kBgmMute)->value, c.bgm);
            EXPECT_EQ(form.Control(kSeMute)->value, c.se);
            EXPECT_EQ(form.Control(kVoiceMute)->value, c.voice);
        });
        dialog().ShowOptionDialog(3);
    }
}

TEST_F(OptionDialogTest, DefaultsResetSettingsAndColoursButKeepProgress)
{
    SystemData& live = data->System();
    live.textSpeed = 9;
    live.windowAlpha = 3;
    live.speakerColour[0] = 0x111111;
    live.speakerName[3][0] = 'Z';
    live.seenPicture[5] = 1;
    live.endingReached = live.gameStarted = 1;
    live.saveSortKey = 2;
    live.saveSortDescending = 1;
    live.lastSaveNumber = 12;
    live.globalValue[0] = 42;
    const std::vector<uint8_t> before = LiveBytes();

    Step([&](OptionFormEvents& e) {
        // "初期値" rebuilds the current page, which is the second build, and shows the default text
        // speed of 3.
        e.OnButtonClicked(kDefaults);
        EXPECT_EQ(form.pagesBuilt(), 2);
        EXPECT_EQ(form.Control(kSpeakerList)->items.size(), 3u);
        EXPECT_EQ(form.Control(kTextSpeed)->value, 3);
    });
    dialog().ShowOptionDialog(2);
    const SystemData& reset = dialog().WorkingCopy();
    // Display settings return to defaults (alpha 160, speaker colour 0xFF, which is red in the low
    // byte, names cleared). Seen pictures, ending and start flags, save sorting and global values
    // are kept, but lastSaveNumber goes back to 0.
    EXPECT_EQ(reset.windowAlpha, 160);
    EXPECT_EQ(reset.speakerColour[0], 0xFFu);
    EXPECT_EQ(reset.speakerName[3][0], '\0');
    EXPECT_EQ(reset.seenPicture[5], 1);
    EXPECT_EQ(reset.endingReached, 1);
    EXPECT_EQ(reset.gameStarted, 1);
    EXPECT_EQ(reset.saveSortKey, 2);
    EXPECT_EQ(reset.saveSortDescending, 1);
    EXPECT_EQ(reset.globalValue[0], 42);
    EXPECT_EQ(reset.lastSaveNumber, 0);
    EXPECT_EQ(LiveBytes(), before);  // closed without "更新"
}

TEST_F(OptionDialogTest, FontListOffersUsableFamiliesAndSelectsTheCurrentOne)
{
    std::strcpy(data->System().fontName.data(), "Mincho B");
    Step([&](OptionFormEvents& e) {
        const platform::OptionControl* list = form.Control(kFontList);
        // The "@" family and the 35-character family are filtered out, and the entry matching the
        // live font name is selected.
        EXPECT_EQ(list->items, (std::vector<std::string>{"Gothic A", "Mincho B"}));
        EXPECT_EQ(list->value, 1);
        e.OnSelected(kFontList, 0);
        EXPECT_EQ(form.Control(kFontList)->value, 0);
        // Index 2 is past the two entries and is ignored, so "Gothic A" stays chosen.
        e.OnSelected(kFontList, 2);  // past the list
    });
    dialog().ShowOptionDialog(1);
    EXPECT_STREQ(dialog().WorkingCopy().fontName.data(), "Gothic A");
}

TEST_F(OptionDialogTest, PreviewDrawsTheSampleOverTheWindowColour)
{
    // Every character is drawn with the same synthetic glyph, so each sample position yields the
    // same shape.
    fonts.SetAnyGlyph({"#"});
    SystemData& live = data->System();
    live.windowRgb = {10, 20, 30};
    live.antialias = live.outline = 0;
    live.shadow = 1;
    live.bold = 1;
    std::strcpy(live.fontName.data(), "Gothic A");
    Step([&](OptionFormEvents&) {
        const platform::OptionControl* preview = form.Control(kPreview);
        ASSERT_EQ(preview->kind, OptionControlKind::Picture);
        ASSERT_EQ(preview->picture.size(), size_t(preview->pixelWidth * preview->pixelHeight));
        const auto at = [&](int x, int y) { return preview->picture[size_t(y * preview->pixelWidth + x)]; };
        EXPECT_EQ(at(0, 0), 0u);
        // windowRgb {10, 20, 30} is drawn as 0x0A141E; the pixel at (0, 0) is 0 instead.
        EXPECT_EQ(at(1, 1), 0x0A141Eu);
        // Seven glyphs sit 24 pixels apart starting at x 20. With shadow on, the test expects
        // white at (20 + 24i, 60) and black two pixels right and down, for example (22, 62) when i
        // is 0.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(at(20 + 24 * i, 60), 0xFFFFFFu) << i;
            EXPECT_EQ(at(22 + 24 * i, 62), 0u) << i;
        }
        // The eighth position shows only the window colour, so the sample has seven characters.
        EXPECT_EQ(at(20 + 24 * 7, 60), 0x0A141Eu);
    });
    dialog().ShowOptionDialog(1);
    ASSERT_FALSE(fonts.requests().empty());
    EXPECT_EQ(fonts.requests().back().face, "Gothic A");
    // With bold set, the font is requested at weight 1000 and height 24, which matches the
    // 24-pixel spacing above.
    EXPECT_EQ(fonts.requests().back().weight, 1000);
    EXPECT_EQ(fonts.requests().back().height, 24);
}

TEST_F(OptionDialogTest, EveryControlHasItsTooltipAndTextsAreTheDialogs)
{
    const platform::OptionFormView frame = OptionDialogFrame();
    EXPECT_EQ(frame.caption, "オプション設定");
    EXPECT_EQ(frame.tabs, (std::vector<std::string>{"フォント", "メッセージ", "サウンド"}));
    ASSERT_EQ(frame.buttons.size(), 3u);
    EXPECT_EQ(frame.buttons[0].text, "更新");
    EXPECT_EQ(frame.buttons[1].text, "取り消し");
    EXPECT_EQ(frame.buttons[2].text, "初期値");
    EXPECT_EQ(frame.cancelButton, kCancel);

    const FontPageContent none;
    // Pages are built directly with empty font content. Every control that is not a label, apart
    // from the read-colour swatch, must carry a tooltip.
    for (int page = 1; page <= 4; ++page) {
        for (const platform::OptionControl& control : BuildOptionPage(page, data->System(), none)) {
            if (control.kind != OptionControlKind::Label && control.id != kReadColourSwatch) {
                EXPECT_FALSE(control.tooltip.empty()) << "page " << page << " control " << control.id;
            }
        }
    }
    // Returns an empty control when the id is absent, so a missing control fails the text
    // comparison instead of crashing.
    const auto find = [&](int page, int id) {
        for (const platform::OptionControl& control : BuildOptionPage(page, data->System(), none))
            if (control.id == id) return control;
        return platform::OptionControl{};
    };
    EXPECT_EQ(find(1, kAntialias).text, "ｱﾝﾁｴｲﾘｱｽ");
    EXPECT_EQ(find(2, kTextSpeed).minimumText, "速");
    EXPECT_EQ(find(3, kBgmVolume).maximumText, "小");
    EXPECT_EQ(find(3, kSeMute).text, "ﾐｭｰﾄ");
    EXPECT_EQ(find(4, kBlueEdit).tooltip, "ウィンドウの青の色合を設定します。数値は0～255の間で設定してください。");
}

}  // namespace
