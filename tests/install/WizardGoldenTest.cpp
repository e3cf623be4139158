/*
 * Renders each page of the install wizard from a richly configured setup text and compares the
 * pixels with stored golden pictures. The fixture writes the bitmaps and program that the
 * configuration names into the medium, then parses kLookConfig with a picture loader. It builds a
 * WizardModel with scripted message boxes, a chooser that never picks and a shell with fixed free
 * space, so the pictures do not depend on the machine. ExpectPage wraps the model in a presenter
 * and grabs one frame from the desktop windows. The test walks the pages in order and catches the
 * copying page from the model's changed callback, because the copy runs to its end inside a single
 * Next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "install/wizard/WizardModel.h"
#include "install/wizard/WizardPresenter.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/GoldenFrame.h"
#include "tests/install/InstallFixture.h"
#include "tests/install/PictureFixtures.h"
#include "tests/install/SteadyWizardShell.h"

namespace {

// Pages 1 to 5 carry messages with sizes, colours and style numbers, backgrounds and animations,
// so each drawing path appears in some picture. The Japanese text exercises the drawing of
// non-ASCII text.
const std::string kLookConfig =
    "[TITLE]\r\n見本\r\n"
    "[FILES]\r\n0,0,game,\r\n\r\n"
    "[INSTALL_DIR]\r\nMihon\r\n"
    "[INSTALL_SIZE]\r\n734003200\r\n"
    "[REG_HOME]\r\nMaker\\Mihon\r\n"
    "[INSTALL_FORM_SIZE]\r\n480,320\r\n"
    "[INSTALL_BUTTON_POS]\r\n220,285\r\n"
    "[FOLDER_POS]\r\n30,120\r\n"
    "[OPTION_POS]\r\n30,120\r\n"
    "[INSTALL_PROGRESS_BAR]\r\n30,200,420,18\r\n"
    "[INSTALL_COLOR]\r\n00E0F0FF\r\n"
    "[INSTALL_PROGRESS_BAR_COLOR]\r\n00FFE0C0\r\n"
    "[INSTALL_CHECKBOX_README]\r\n30,160,12,00800000,説明書を読む,readme.txt\r\n"
    "[INSTALL_CHECKBOX_EXEC]\r\n30,190,20,000000C0,すぐに遊ぶ,game\r\n"
    "[PAGE1_MESSAGE]\r\n30,20,20,00000080,1,見本のセットアップへようこそ。\r\n30,60,12,0,6,Underlined italic text\r\n\r\n"
    "[PAGE1_BG]\r\n300,100,back.bmp\r\n"
    "[PAGE1_ANIM]\r\n30,200,32,24,3,spin.bmp\r\n"
    "[PAGE2_MESSAGE]\r\n30,20,16,0,0,インストール先を選んで下さい。\r\n\r\n"
    "[PAGE2_ANIM]\r\n400,20,32,24,3,spin.bmp\r\n"
    "[PAGE3_MESSAGE]\r\n30,20,16,0,8,確認して下さい。\r\n\r\n"
    "[PAGE4_MESSAGE]\r\n30,20,16,00008000,1,コピー中です。\r\n\r\n"
    "[PAGE4_BG]\r\n300,100,back.bmp\r\n"
    "[PAGE5_MESSAGE]\r\n30,20,16,0,0,終了しました。\r\n\r\n";

class WizardGoldenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pictures must be on the medium before the configuration is parsed, because parsing
        // loads them through the picture loader.
        sandbox.root().Write("medium/back.bmp", SolidBitmap(120, 60, 0x4080C0));
        // Three 32 by 24 stripes, matching the three 32 by 24 frames the [PAGE1_ANIM] and
        // [PAGE2_ANIM] lines ask for.
        sandbox.root().Write("medium/spin.bmp", StripBitmap(32, 24, {0xFF0000, 0x00A000, 0x0000FF}));
        sandbox.root().WriteText("medium/game", "#!/bin/sh\n");
        // The session starts from an empty text; the real configuration is parsed next, with the
        // picture loader that the session helper does not supply.
        session = sandbox.Session("");
        InstallerPictures pictures(nullptr, session.installerFolder);
        ASSERT_EQ(ParseSetupConfig(kLookConfig, session.config, &pictures).result, kSetupParsed);
        platform::ShellFolders folders = platform::GetShellFolders();
        folders.programFiles = "\\games";  // shown only, never written: the install goes to the sandbox
        model = std::make_unique<WizardModel>(session, folders, sandbox.registry(), boxes, chooser, shell);
        windows = platform::CreateDesktopWizardWindows();
    }

    void ExpectPage(int page)
    {
        ASSERT_EQ(model->page(), page);
        WizardPresenter presenter(*model);
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        // Grab fills the pixel buffer and reports its width and height, which RgbView needs to
        // read it.
        windows->Grab(presenter, pixels, width, height);
        EXPECT_TRUE(MatchesGoldenFrame(RgbView(pixels, width, height),
                                       GoldenFramePath("install/wizard-page" + std::to_string(page) + ".png")));
    }

    // argc, name and argv are declared before host because members are built in declaration order
    // and the DesktopHost constructor reads them.
    int argc = 1;
    char name[8] = "install";
    char* argv[2] = {name, nullptr};
    InstallSandbox sandbox;
    platform::DesktopHost host {argc, argv, {false, false, true}};
    InstallerSession session;
    platform::ScriptedMessageBoxes boxes;
    NoChooser chooser;
    SteadyShell shell;
    std::unique_ptr<WizardModel> model;
    std::unique_ptr<platform::WizardWindows> windows;
};

TEST_F(WizardGoldenTest, InstallPagesDrawFromTheConfiguration)
{
    ASSERT_TRUE(model->Start());
    model->TimerTick();
    model->TimerTick();  // the animation's second frame
    ExpectPage(kPageWelcome);
    model->Next();
    model->TimerTick();
    ExpectPage(kPageDestination);
    model->Next();
    ExpectPage(kPageConfirm);

    // The copying page is drawn as the run begins; the install itself goes to the sandbox.
    model->SetDestination(sandbox.Engine("games/Mihon"));
    // The guard compares only the first change that lands on the copying page; later progress
    // changes on that page are ignored.
    bool drawn = false;
    model->changed = [&] {
        if (model->page() == kPageCopying && !drawn) {
            drawn = true;
            ExpectPage(kPageCopying);
        }
    };
    model->Next();
    EXPECT_TRUE(drawn);
    // Cleared before the last check and the end of the test, since the callback holds a reference
    // to the local drawn.
    model->changed = {};
    ExpectPage(kPageFinished);
}

}  // namespace
