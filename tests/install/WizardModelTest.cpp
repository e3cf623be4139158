/*
 * Drives WizardModel page by page with fake collaborators. FakeChooser records how the folder
 * dialog was opened and returns a scripted answer. FakeShell reports the free space and write
 * access a test sets, and records the documents it opened and the programs it started.
 * ScriptedMessageBoxes records each box shown and replies with queued answers. Open builds a fresh
 * session and model over the same sandbox, so opening again after an install sees the recorded
 * product and starts on the uninstall pages. Tests check the page reached, the visible controls,
 * box texts and captions, and the files and registry keys left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "install/wizard/InstallerInstance.h"
#include "install/wizard/FreeSpaceText.h"
#include "install/wizard/WizardModel.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/install/InstallFixture.h"

namespace fs = std::filesystem;

namespace {

class FakeChooser : public FolderChooser {
public:
    // Keeps the start folder and the caption of the add-name tick box so tests can check them,
    // then hands back the scripted folder and tick.
    bool ChooseFolder(const std::string& from, const std::string& caption, std::string& chosen, bool& addName) override
    {
        start = from;
        addCaption = caption;
        chosen = answer;
        addName = tickAdd;
        return ok;
    }
    std::string start, addCaption, answer;
    bool ok = true, tickAdd = true;
};

// The machine's shell, with free space as the test says.
class FakeShell : public DesktopWizardShell {
public:
    std::optional<uint64_t> FreeBytes(const std::string&) override { return free; }
    // This only narrows the base check: false when writable is off, otherwise the real
    // DesktopWizardShell decides.
    bool CanCreateIn(const std::string& folder) override { return writable && DesktopWizardShell::CanCreateIn(folder); }
    bool writable = true;
    void OpenDocument(const std::string& path) override { opened.push_back(path); }
    void StartProgram(const std::string& program, const std::string&) override { started.push_back(program); }
    // The default of 1 GiB is 1024 MiB, shown as "1024.0 MBytes" on the destination page.
    std::optional<uint64_t> free = uint64_t{1} << 30;
    std::vector<std::string> opened, started;
};

class WizardModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The medium holds the files that kProductConfig copies; one test removes extra.txt so the
        // copy has to ask for another disc.
        sandbox.root().WriteText("medium/game", "#!/bin/sh\n");
        fs::create_directories(sandbox.Native("medium/data"));
        sandbox.root().WriteText("medium/data/a.txt", "a");
        sandbox.root().WriteText("medium/extra.txt", "extra");
    }

    WizardModel& Open(const std::string& config = kProductConfig + kFinishBoxes)
    {
        session = sandbox.Session(config);
        platform::ShellFolders folders = platform::GetShellFolders();
        // The programs folder lies inside the sandbox, so the default destination is that folder
        // plus "\Product".
        folders.programFiles = sandbox.Engine("programs");
        model = std::make_unique<WizardModel>(session, folders, sandbox.registry(), boxes, chooser, shell);
        return *model;
    }

    // Walks from the welcome page through the copying page, answering every question with Yes.
    void InstallAll(WizardModel& wizard)
    {
        // Start, then three Next calls: welcome to destination, destination to confirm, and
        // confirm through the whole copy to whatever page ends it.
        ASSERT_TRUE(wizard.Start());
        wizard.Next();
        wizard.Next();
        wizard.Next();
    }

    // Adds the readme and play check boxes whose paths Closed resolves against the destination
    // once the install finishes.
    inline static const std::string kFinishBoxes =
        "[INSTALL_CHECKBOX_README]\r\n10,10,12,0,Read me,docs\\extra.txt\r\n"
        "[INSTALL_CHECKBOX_EXEC]\r\n10,30,12,0,Play now,game\r\n";

    InstallSandbox sandbox;
    InstallerSession session;
    platform::ScriptedMessageBoxes boxes;
    FakeChooser chooser;
    FakeShell shell;
    std::unique_ptr<WizardModel> model;
};

TEST_F(WizardModelTest, InstallsThroughItsPagesAndRunsTheFinishActions)
{
    WizardModel& wizard = Open();
    ASSERT_TRUE(wizard.Start());
    EXPECT_EQ(wizard.page(), kPageWelcome);
    EXPECT_FALSE(wizard.controls().back);
    // The destination is built in the engine's form, with '\' joining the programs folder and the
    // [INSTALL_DIR] name.
    EXPECT_EQ(wizard.destination(), sandbox.Engine("programs") + "\\Product");
    wizard.Next();
    EXPECT_EQ(wizard.page(), kPageDestination);
    EXPECT_TRUE(wizard.controls().back && wizard.controls().destinationGroup);
    EXPECT_EQ(wizard.freeSpaceText(), "空き容量：1024.0 MBytes");
    wizard.Back();
    EXPECT_EQ(wizard.page(), kPageWelcome);
    wizard.Next();
    // Leaving the destination page for a missing folder shows exactly one box offering to create
    // it; the page still advances to confirm.
    wizard.Next();
    ASSERT_EQ(wizard.page(), kPageConfirm);
    // The missing folder was offered to be made.
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The folder as the system writes it, never in the engine's own form.
    EXPECT_EQ(boxes.shown()[0].text, "「" + sandbox.Native("programs").string() + "/Product」は存在しません。フォルダを新規作成してもよろしいですか？");
    EXPECT_EQ(boxes.shown()[0].caption, "インストール先確認");
    EXPECT_TRUE(wizard.controls().confirmGroup && !wizard.controls().destinationGroup);

    // A single Next from the confirm page runs the copy to the end and lands on the finished page.
    wizard.Next();
    EXPECT_EQ(wizard.page(), kPageFinished);
    EXPECT_TRUE(wizard.controls().finish && !wizard.controls().cancel && !wizard.controls().next);
    EXPECT_TRUE(wizard.controls().readme && wizard.controls().exec);
    EXPECT_TRUE(fs::exists(sandbox.Native("programs/Product/docs/extra.txt")));
    // On the finished page CloseRequested asks nothing; Closed then opens the readme and starts
    // the program, both under the destination.
    EXPECT_TRUE(wizard.CloseRequested());
    wizard.Closed();
    EXPECT_EQ(shell.opened, std::vector<std::string> {wizard.destination() + "\\docs\\extra.txt"});
    EXPECT_EQ(shell.started, std::vector<std::string> {wizard.destination() + "\\game"});
}

TEST_F(WizardModelTest, DestinationChecksAskInOrderAndNoStays)
{
    // One destination check per case: free space (nullopt is unknown), which configuration,
    // whether the folder already exists, and the captions expected in order.
    struct Case {
        std::optional<uint64_t> free;
        const char* config;
        bool folderExists;
        std::vector<std::string> captions;
    };
    const std::string sized = kProductConfig;
    const std::string unsized = "[TITLE]\r\nProduct\r\n[INSTALL_DIR]\r\nProduct\r\n[INSTALL_SIZE]\r\n0\r\n";
    // Traced: with 1 GiB and a size given, only the folder question appears, whether the folder is
    // missing or present. An [INSTALL_SIZE] of 0, an unknown free space or 500 bytes each bring
    // the capacity warning instead.
    const Case cases[] = {
        {uint64_t{1} << 30, "sized", false, {"インストール先確認"}},
        {uint64_t{1} << 30, "sized", true, {"インストール先確認"}},
        {uint64_t{1} << 30, "unsized", false, {"ドライブの容量不足の可能性"}},
        {std::nullopt, "sized", false, {"ドライブの容量不足の可能性"}},
        {500, "sized", false, {"ドライブの容量不足の可能性"}},
    };
    for (const Case& c : cases) {
        if (c.folderExists)
            fs::create_directories(sandbox.Native("programs/Product"));
        shell.free = c.free;
        boxes.Clear();
        WizardModel& wizard = Open(std::string(c.config) == "sized" ? sized : unsized);
        ASSERT_TRUE(wizard.Start());
        wizard.Next();
        // The queued No answers the one box, which must keep the wizard on the destination page.
        boxes.QueueAnswer(IDNO);
        wizard.Next();
        EXPECT_EQ(wizard.page(), kPageDestination) << c.config;
        ASSERT_EQ(boxes.shown().size(), c.captions.size());
        EXPECT_EQ(boxes.shown()[0].caption, c.captions[0]);
        if (c.folderExists) {
            EXPECT_NE(boxes.shown()[0].text.find("には既にフォルダが存在しています。"), std::string::npos);
        }
        fs::remove_all(sandbox.Native("programs"));
    }
}

TEST_F(WizardModelTest, UnwritableDestinationWarnsAndStays)
{
    // With no write access the check runs on leaving the welcome page, so the wizard stays there
    // and only the administrator warning is shown.
    shell.writable = false;
    WizardModel& wizard = Open();
    ASSERT_TRUE(wizard.Start());
    wizard.Next();
    EXPECT_EQ(wizard.page(), kPageWelcome);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "管理者権限のあるユーザーでインストール及び実行する必要があります。");
    EXPECT_EQ(boxes.shown()[0].caption, "注意");
}

TEST_F(WizardModelTest, CancelledDiscPromptEndsOnTheAbortedPageTakingBackCopiedFiles)
{
    // Without extra.txt on the medium the copy asks for "Disc 2"; the queued Cancel ends the run.
    fs::remove(sandbox.Native("medium/extra.txt"));
    WizardModel& wizard = Open();
    boxes.QueueAnswer(IDYES);     // make the folder
    boxes.QueueAnswer(IDCANCEL);  // no disc
    InstallAll(wizard);
    EXPECT_EQ(wizard.page(), kPageAborted);
    EXPECT_EQ(boxes.shown().back().text, "ドライブのディスクを「Disc 2」に入れ替えて下さい。");
    EXPECT_EQ(boxes.shown().back().caption, "ディスク交換");
    // The folder the install made is removed again together with what was copied into it.
    EXPECT_FALSE(fs::exists(sandbox.Native("programs/Product")));
    EXPECT_TRUE(wizard.controls().finish && !wizard.controls().progressBar);
    wizard.Closed();
    // Closing from the aborted page starts nothing, even though the play box was configured.
    EXPECT_TRUE(shell.started.empty());
}

TEST_F(WizardModelTest, CloseDuringCopyingStopsTheRunAfterTheChunk)
{
    WizardModel& wizard = Open();
    bool asked = false;
    // changed fires as the copy advances. Once some progress exists, the test queues Yes and asks
    // to close. CloseRequested must return false there, since the run stops only after the current
    // chunk.
    wizard.changed = [&] {
        if (wizard.page() == kPageCopying && wizard.progress() > 0 && !asked) {
            asked = true;
            boxes.QueueAnswer(IDYES);
            EXPECT_FALSE(wizard.CloseRequested());
        }
    };
    boxes.QueueAnswer(IDYES);  // make the folder
    InstallAll(wizard);
    EXPECT_TRUE(asked);
    EXPECT_EQ(wizard.page(), kPageAborted);
    EXPECT_EQ(boxes.shown().back().text, "インストール中です。中断してもよろしいですか？");
    // What was copied, the uninstaller included, is taken back with the folder it made.
    EXPECT_FALSE(fs::exists(sandbox.Native("programs/Product")));
    // The product's registry key, written for the uninstaller, is taken back as well.
    EXPECT_FALSE(sandbox.registry().KeyExists(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product"));
}

TEST_F(WizardModelTest, CloseQuestionsFollowThePage)
{
    WizardModel& wizard = Open();
    ASSERT_TRUE(wizard.Start());
    // On the welcome page closing asks first: No keeps the wizard open, Yes lets it close.
    boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(wizard.CloseRequested());
    EXPECT_EQ(boxes.shown().back().text, "インストールが完了していません。終了してもよろしいですか？");
    EXPECT_EQ(boxes.shown().back().caption, "インストールの中断");
    boxes.QueueAnswer(IDYES);
    EXPECT_TRUE(wizard.CloseRequested());
}

TEST_F(WizardModelTest, InstalledProductStartsOnTheUninstallPagesAndRemovesIt)
{
    // The first model installs and records the product; the second Open below must find it.
    InstallAll(Open());
    ASSERT_EQ(model->page(), kPageFinished);
    const std::string folder = model->destination();
    // A save file placed in the install folder must survive an uninstall that keeps saves.
    fs::create_directories(sandbox.Native("programs/Product/save"));
    sandbox.root().WriteText("programs/Product/save/File1.sav", "slot");

    WizardModel& wizard = Open();
    ASSERT_TRUE(wizard.Start());
    EXPECT_EQ(wizard.page(), kPageUninstallWelcome);
    EXPECT_EQ(wizard.installedFolder(), folder);
    EXPECT_TRUE(wizard.keepSaves());  // "[UNINST_OPTION_PUT]" ON
    boxes.Clear();
    boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(wizard.CloseRequested());
    EXPECT_EQ(boxes.shown().back().caption, "アンインストールの中断");
    // The first Next shows the uninstall options group; the second runs the removal and lands on
    // the finished page.
    wizard.Next();
    EXPECT_TRUE(wizard.controls().uninstallGroup);
    wizard.Next();
    EXPECT_EQ(wizard.page(), kPageUninstallFinished);
    EXPECT_EQ(sandbox.root().ReadText("programs/Product/save/File1.sav"), "slot");
    EXPECT_FALSE(fs::exists(sandbox.Native("programs/Product/game")));
    EXPECT_FALSE(sandbox.registry().KeyExists(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product"));
}

TEST_F(WizardModelTest, InstallDirOfTheHomeFolderIsRefusedAtStart)
{
    // Recording the sandbox's home folder as InstallDir must make Start fail with one box naming
    // it, and home/.config must still exist afterwards.
    sandbox.registry().WriteString(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product", "InstallDir",
                                   sandbox.Engine("home"));
    WizardModel& wizard = Open();
    EXPECT_FALSE(wizard.Start());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("home folder"), std::string::npos);
    EXPECT_TRUE(fs::exists(sandbox.Native("home/.config")));
}

TEST_F(WizardModelTest, BrowsingStartsAtTheNearestFolderAndAddsTheName)
{
    fs::create_directories(sandbox.Native("programs"));
    WizardModel& wizard = Open();
    ASSERT_TRUE(wizard.Start());
    // The destination lies two levels below a missing folder, so the dialog must open at the
    // nearest existing one, programs.
    wizard.SetDestination(sandbox.Engine("programs") + "\\missing\\deeper");
    chooser.answer = sandbox.Engine("elsewhere");
    wizard.Browse();
    EXPECT_EQ(chooser.start, sandbox.Engine("programs"));
    EXPECT_EQ(chooser.addCaption, "選択したフォルダに\\Productを追加する。");
    // With the tick set, the [INSTALL_DIR] name is appended to the chosen folder; without it, the
    // chosen folder is used as is.
    EXPECT_EQ(wizard.destination(), sandbox.Engine("elsewhere") + "\\Product");
    chooser.tickAdd = false;
    wizard.Browse();
    EXPECT_EQ(wizard.destination(), sandbox.Engine("elsewhere"));
}

TEST_F(WizardModelTest, AnimationCyclesThroughItsFrames)
{
    // Slots without pictures: the model only counts frames.
    WizardModel& wizard = Open("[TITLE]\r\nP\r\n[PAGE1_ANIM]\r\n0,0,10,10,3,spin.bmp\r\n");
    ASSERT_TRUE(wizard.Start());
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        wizard.TimerTick();
        frames.push_back(wizard.animationFrame());
    }
    // Four ticks over three frames: the first tick shows frame 0 and the fourth wraps back to 0.
    EXPECT_EQ(frames, (std::vector<int> {0, 1, 2, 0}));
}

TEST(InstallerInstance, SecondInstallerIsRefused)
{
    InstallSandbox sandbox;
    std::ostringstream err;
    // first stays alive for the rest of the test, so the second attempt meets a held mutex and
    // fails.
    const auto first = TakeInstallerMutex(err);
    ASSERT_TRUE(first);
    EXPECT_FALSE(TakeInstallerMutex(err));
}

TEST(FreeSpaceText, SwitchesToGigabytesAtTenThousandMegabytes)
{
    const uint64_t mb = 1024 * 1024;
    EXPECT_EQ(FreeSpaceText(std::nullopt), "空き容量：不明");
    // Traced: (1536 × 1048576 + 9) / 10 is 161061274 bytes, which divided by 1048576 is about
    // 153.6 MiB, shown with one decimal.
    EXPECT_EQ(FreeSpaceText((1536 * mb + 9) / 10), "空き容量：153.6 MBytes");
    EXPECT_EQ(FreeSpaceText(10239 * mb), "空き容量：10239.0 MBytes");
    // 10239 MiB is still shown in MBytes, while 10752 MiB is 10.5 GiB, so the switch happens at
    // 10240 MiB.
    EXPECT_EQ(FreeSpaceText(10240 * mb + 512 * mb), "空き容量：10.5 GBytes");
}

}  // namespace
