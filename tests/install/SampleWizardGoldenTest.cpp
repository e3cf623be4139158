// The sample game's real installer as a player sees it: every page of the wizard, installing
// and removing, drawn from the configuration and pictures scripts/make-setup put in the
// authoring folder named by MIRTH_SAMPLE_SETUP (the sample_game.installer_pages test sets it
// after building the content); and one of the installer's question boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "install/wizard/InstallCheck.h"
#include "install/wizard/InstallerTexts.h"
#include "install/wizard/WizardModel.h"
#include "install/wizard/WizardPresenter.h"
#include "platform/Files.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/MessageBoxPicture.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/GoldenFrame.h"
#include "tests/install/InstallFixture.h"
#include "tests/install/SteadyWizardShell.h"

namespace {

class SampleWizardGoldenTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* folder = std::getenv("MIRTH_SAMPLE_SETUP");
        if (!folder || !*folder)
            GTEST_SKIP() << "MIRTH_SAMPLE_SETUP names no authoring folder of the sample game";
        authoring = platform::EnginePath(folder) + "\\";
        ASSERT_EQ(OpenInstallCheckSession(authoring + "install", authoring, sandbox.registry(), session), kSessionReady);
        // The size counts the programs, which differ from build to build: the pictures show a
        // fixed one.
        session.config.installSize = 50.0 * 1024 * 1024;
        shellFolders = platform::GetShellFolders();
        shellFolders.programFiles = "\\opt";  // shown only: the install goes to the sandbox
        windows = platform::CreateDesktopWizardWindows();
    }

    std::unique_ptr<WizardModel> Model()
    {
        return std::make_unique<WizardModel>(session, shellFolders, sandbox.registry(), boxes, chooser, shell);
    }

    void ExpectPage(WizardModel& model, int page)
    {
        ASSERT_EQ(model.page(), page);
        WizardPresenter presenter(model);
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        windows->Grab(presenter, pixels, width, height);
        EXPECT_TRUE(MatchesGoldenFrame(RgbView(pixels, width, height),
                                       GoldenFramePath("install/sample-page" + std::to_string(page) + ".png")));
    }

    // Runs the page that `next` enters, drawing it once as its run begins, with its
    // animation's first frame.
    void ExpectRunningPage(WizardModel& model, int page)
    {
        bool drawn = false;
        model.changed = [&] {
            if (model.page() == page && !drawn) {
                drawn = true;
                model.TimerTick();
                ExpectPage(model, page);
            }
        };
        model.Next();
        EXPECT_TRUE(drawn);
        model.changed = {};
    }

    int argc = 1;
    char name[8] = "install";
    char* argv[2] = {name, nullptr};
    InstallSandbox sandbox;
    platform::DesktopHost host {argc, argv, {false, false, true}};
    std::string authoring;
    InstallerSession session;
    platform::ShellFolders shellFolders;
    platform::ScriptedMessageBoxes boxes;
    NoChooser chooser;
    SteadyShell shell;
    std::unique_ptr<platform::WizardWindows> windows;
};

TEST_F(SampleWizardGoldenTest, InstallAndUninstallPages)
{
    auto install = Model();
    ASSERT_TRUE(install->Start());
    ExpectPage(*install, kPageWelcome);
    install->Next();
    ExpectPage(*install, kPageDestination);
    boxes.QueueAnswer(IDYES);  // make the folder
    install->Next();
    ExpectPage(*install, kPageConfirm);
    // The pictures show the default folder; the files go to the sandbox.
    install->SetDestination(sandbox.Engine("games/Sakurazaka"));
    ExpectRunningPage(*install, kPageCopying);
    ExpectPage(*install, kPageFinished);

    // Stopped while copying: the aborted page.
    auto stopped = Model();
    ASSERT_TRUE(stopped->Start());
    stopped->Next();
    stopped->SetDestination(sandbox.Engine("games/Stopped"));
    boxes.QueueAnswer(IDYES);
    stopped->Next();
    stopped->changed = [&] {
        if (stopped->page() == kPageCopying && stopped->progress() > 0) {
            boxes.QueueAnswer(IDYES);
            stopped->CloseRequested();
        }
    };
    stopped->Next();
    stopped->changed = {};
    ExpectPage(*stopped, kPageAborted);

    // The uninstaller of the first install.
    LookUpInstall(session, sandbox.registry());
    ASSERT_TRUE(session.uninstall);
    auto removal = Model();
    ASSERT_TRUE(removal->Start());
    ExpectPage(*removal, kPageUninstallWelcome);
    removal->Next();
    // Shown as the default folder, as the install pages were; removed from the sandbox.
    const std::string installed = session.installedFolder;
    session.installedFolder = "\\opt\\Sakurazaka";
    ExpectPage(*removal, kPageUninstallConfirm);
    session.installedFolder = installed;
    ExpectRunningPage(*removal, kPageRemoving);
    ExpectPage(*removal, kPageUninstallFinished);
}

// The folder question as it appears: the folder as the system writes it, Japanese buttons.
TEST(SampleWizardQuestion, FolderQuestionBox)
{
    int argc = 1;
    char name[8] = "install";
    char* argv[2] = {name, nullptr};
    platform::DesktopHost host {argc, argv, {false, false, true}};
    const std::string text = std::string(kOpenQuote) + platform::ShownPath("\\opt\\Sakurazaka") + kFolderMissingText;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    platform::GrabMessageBox(text, kDestinationCaption, MB_YESNO | MB_ICONQUESTION, pixels, width, height);
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(pixels, width, height), GoldenFramePath("install/folder-question.png")));
}

}  // namespace
