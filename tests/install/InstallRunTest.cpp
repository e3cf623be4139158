/*
 * Runs RunInstall and RunRemoval inside an InstallSandbox, with a medium folder holding the files
 * that kProductConfig lists. Installs are expected to copy files, write registry values,
 * shortcuts, an uninstaller and the install.rec record. They must refuse names and destinations
 * that leave their folder, links in the sources and nesting past the depth limit, and an aborted
 * run must take back what it wrote. Removals are driven by the record: they take what it names
 * plus the game's own data, refuse damaged records and folders no install made, and keep menu
 * entries and folders that another install or the user still holds. The last test checks that
 * AddInstallCheckFiles adds page pictures and the configuration.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "install/data/PackedIndex.h"
#include "install/data/TextBlock.h"
#include "install/wizard/InstallCheck.h"
#include "install/wizard/InstallRun.h"
#include "install/wizard/InstallerTexts.h"
#include "install/wizard/RunRemoval.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/FolderHandle.h"
#include "platform/FolderWalk.h"
#include "tests/install/ElfFixture.h"
#include "tests/install/InstallFixture.h"

namespace fs = std::filesystem;

namespace {

// Keeps the copied names, error texts and last percent for the tests; Progress always returns
// true, so the run is never stopped from here.
class RecordingObserver : public InstallObserver {
public:
    void Copying(std::string_view name) override { copied.emplace_back(name); }
    bool Progress(int percent) override
    {
        last = percent;
        return true;
    }
    void Error(std::string_view text, std::string_view) override { errors.emplace_back(text); }
    std::vector<std::string> copied, errors;
    int last = -1;
};

// Declines every disc request and keeps its name, so a file missing from the medium ends the run
// with an abort after one recorded request.
class NoDisc : public DiscPrompt {
public:
    bool AskForDisc(std::string_view disc) override
    {
        asked.emplace_back(disc);
        return false;
    }
    std::vector<std::string> asked;
};

class InstallRunTest : public testing::Test {
protected:
    // The medium matches kProductConfig's [FILES] list: game, the data folder with a nested file,
    // and extra.txt.
    void SetUp() override
    {
        sandbox.root().WriteText("medium/game", "#!/bin/sh\n");
        fs::create_directories(sandbox.Native("medium/data/sub"));
        sandbox.root().WriteText("medium/data/a.txt", "a");
        sandbox.root().WriteText("medium/data/sub/b.txt", "bb");
        sandbox.root().WriteText("medium/extra.txt", "extra");
    }

    // Builds the plan from the session as the wizard would; `shortcuts` sets the desktop links and
    // menu entries together, and the destination is given in engine form inside the sandbox.
    InstallResult Install(InstallerSession& session, const std::string& destination = "games/Product",
                          bool shortcuts = true)
    {
        InstallPlan plan;
        plan.desktopShortcuts = plan.menuEntries = shortcuts;
        plan.config = &session.config;
        plan.installerPath = session.installerPath;
        plan.installerFolder = session.installerFolder;
        plan.destination = sandbox.Engine(destination);
        plan.shell = platform::GetShellFolders();
        return RunInstall(plan, sandbox.registry(), disc, observer);
    }

    InstallSandbox sandbox;
    RecordingObserver observer;
    NoDisc disc;
};

TEST_F(InstallRunTest, CopiesFilesAndFoldersWritesRegistryAndShortcuts)
{
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session), kInstallDone);
    const fs::path d = sandbox.Native("games/Product");
    // Besides the copied files, the install writes its uninstaller and its install.rec record into
    // the destination.
    for (const char* name : {"game", "uninstall", "data/a.txt", "data/sub/b.txt", "docs/extra.txt", "install.rec"})
        EXPECT_TRUE(fs::is_regular_file(d / name)) << name;
    // game keeps its owner execute bit, while a plain data file doesn't get one.
    EXPECT_NE(fs::status(d / "game").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(fs::status(d / "data/a.txt").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(observer.last, 1);  // 10 of 1000 bytes

    std::string value;
    const std::string folder = sandbox.Engine("games/Product");
    // InstallDir is written under LocalMachine with REG_HOME's name, although no [WRITE_REG_DATA]
    // line asks for it.
    ASSERT_TRUE(sandbox.registry().ReadString(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product", "InstallDir", value));
    EXPECT_EQ(value, folder);
    // %INSTALL_DIR% in the STR line expands to the destination, and the trailing backslash of the
    // line stays.
    ASSERT_TRUE(sandbox.registry().ReadString(platform::RegistryRoot::CurrentUser, "Software\\Maker\\Product", "INSTALL_PATH", value));
    EXPECT_EQ(value, folder + "\\");
    // The uninstall entry holds the quoted engine path of the uninstall program inside the
    // destination.
    ASSERT_TRUE(sandbox.registry().ReadString(platform::RegistryRoot::LocalMachine,
                                              "software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Product",
                                              "UninstallString", value));
    EXPECT_EQ(value, "\"" + folder + "\\uninstall\"");

    // As root the menu entries go to the sandbox's system applications folder, otherwise to
    // XDG_DATA_HOME's applications folder.
    const std::string menu = getuid() == 0 ? "system/usr/share/applications" : "data/applications";
    EXPECT_TRUE(fs::exists(sandbox.Native("home/Desktop/Play.desktop")));
    EXPECT_TRUE(fs::exists(sandbox.Native(menu + "/Maker/Product/Play.desktop")));
    // The literal is Shift-JIS here; the file name on disk is UTF-8.
    EXPECT_TRUE(fs::exists(platform::NativePath(sandbox.Engine(menu) + "\\Maker\\Product\\ｱﾝｲﾝｽﾄｰﾙ.desktop")));
}

// Each case must be stopped before the destination folder or the REG_HOME key exists, with exactly
// one error naming the reason.
TEST_F(InstallRunTest, NamesLeavingTheirFoldersAreRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char* config;
        const char* what;
        const char* says;
    } cases[] = {
        {"[FILES]\r\n0,0,game,..\\escaped\r\n", "destination climbing out", "leaves its folder"},
        {"[FILES]\r\n0,0,game,/tmp/escaped\r\n", "absolute destination", "leaves its folder"},
        {"[FILES]\r\n0,0,..\\medium\\game,\r\n", "source climbing out", "leaves its folder"},
        {"[FILES]\r\n0,0,.,\r\n", "the installer's whole folder", "leaves its folder"},
        {"[FILES]\r\n0,0,game,\r\n\r\n[INSTALL_DIR]\r\n..\\..\\..\\X\r\n", "install folder name", "leaves its folder"},
        {"[FILES]\r\n0,0,game,\r\n\r\n[START_MENU_FOLDER]\r\n..\\..\\x\r\n[START_MENU_ICON]\r\ngame,Play\r\n", "menu folder",
         "leaves its folder"},
        {"[FILES]\r\n0,0,game,\r\n\r\n[SHORT_CUT]\r\ngame,..\\Play\r\n", "link name", "leaves its folder"},
        {"[FILES]\r\n0,0,game,uninstall\r\n", "the uninstaller replaced", "would replace the uninstaller"},
        {"[FILES]\r\n0,0,game,install.rec\r\n", "the install record replaced", "would replace the uninstaller"},
    };
    // The first member holds the whole [FILES] text and the other sections that follow it, and is
    // added after the title and REG_HOME.
    for (const auto& [files, what, says] : cases) {
        // REG_HOME is Maker\P so that the check below looks at the key this run would have made.
        InstallerSession session = sandbox.Session("[TITLE]\r\nP\r\n[REG_HOME]\r\nMaker\\P\r\n" + std::string(files));
        observer.errors.clear();
        EXPECT_EQ(Install(session, "games/Refused"), kInstallAborted) << what;
        ASSERT_EQ(observer.errors.size(), 1u) << what;
        EXPECT_NE(observer.errors[0].find(says), std::string::npos) << what << ": " << observer.errors[0];
        EXPECT_FALSE(fs::exists(sandbox.Native("games/Refused"))) << what;
        EXPECT_FALSE(sandbox.registry().KeyExists(platform::RegistryRoot::LocalMachine, "software\\Maker\\P")) << what;
    }
}

// The root, the home folder and what holds it are refused however the folder is written:
// an install there spreads among the user's files, and its removal could reach them.
TEST_F(InstallRunTest, HomeAndRootAreRefusedHoweverWritten)
{
    // A link to home, so one case names home without its path ever containing it.
    fs::create_directory_symlink(sandbox.Native("home"), sandbox.Native("home-link"));
    const std::string home = sandbox.Engine("home");
    // Home spelled plainly, with a trailing dot, through an existing or a missing child and ..,
    // with a doubled separator and through the link; then the sandbox root that holds home, and
    // the system root spelled three ways.
    const std::string cases[] = {home, home + "\\.", home + "\\Desktop\\..", home + "\\\\", home + "\\new\\..",
                                 sandbox.Engine("home-link"), sandbox.Engine(""), "\\", "\\.", "\\tmp\\.."};
    InstallerSession session = sandbox.Session(kProductConfig);
    for (const std::string& folder : cases) {
        InstallPlan plan;
        plan.config = &session.config;
        plan.installerPath = session.installerPath;
        plan.installerFolder = session.installerFolder;
        plan.destination = folder;
        plan.shell = platform::GetShellFolders();
        observer.errors.clear();
        EXPECT_EQ(RunInstall(plan, sandbox.registry(), disc, observer), kInstallAborted) << folder;
        ASSERT_EQ(observer.errors.size(), 1u) << folder;
        // Neither the uninstaller nor a copied file may reach home or the root, whatever the
        // spelling.
        EXPECT_FALSE(fs::exists(sandbox.Native("home/uninstall"))) << folder;
        EXPECT_FALSE(fs::exists(sandbox.Native("home/game"))) << folder;
        EXPECT_FALSE(fs::exists("/uninstall")) << folder;
        EXPECT_FALSE(sandbox.registry().KeyExists(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product"));
    }
}

// A folder given with dots or links is installed, and recorded, as the system resolves it.
TEST_F(InstallRunTest, DestinationIsRecordedAsResolved)
{
    // Only games exists; games/x doesn't, so the .. is taken by the system after games/x is made
    // or by lexical folding, and either way the recorded folder must equal ResolvedPath of
    // games/Product.
    fs::create_directories(sandbox.Native("games"));
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session, "games/x/../Product/."), kInstallDone);
    std::string value;
    ASSERT_TRUE(sandbox.registry().ReadString(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product",
                                              "InstallDir", value));
    EXPECT_EQ(value, platform::ResolvedPath(sandbox.Engine("games/Product")));
}

TEST_F(InstallRunTest, LinkInASourceFolderStopsTheRunWithoutFollowingIt)
{
    sandbox.root().WriteText("outside.txt", "secret");
    // The link sorts last in data, so the files before it may already have been copied when it is
    // met; the run must still abort, name the link and leave no key.
    fs::create_symlink(sandbox.Native("outside.txt"), sandbox.Native("medium/data/z-link"));
    InstallerSession session = sandbox.Session(kProductConfig);
    EXPECT_EQ(Install(session), kInstallAborted);
    ASSERT_EQ(observer.errors.size(), 1u);
    EXPECT_NE(observer.errors[0].find("z-link"), std::string::npos);
    EXPECT_FALSE(fs::exists(sandbox.Native("games/Product/data/z-link")));
    EXPECT_FALSE(sandbox.registry().KeyExists(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product"));
}

// A stopped install takes back what it wrote, so no half install is left without an
// uninstaller entry; what was in the folder before stays.
TEST_F(InstallRunTest, StoppedInstallTakesBackWhatItWrote)
{
    // extra.txt's line asks for disc 1, the second [DISC_NAME] line, so its absence leads to one
    // request for Disc 2, which NoDisc declines.
    fs::remove(sandbox.Native("medium/extra.txt"));
    InstallerSession session = sandbox.Session(kProductConfig);
    EXPECT_EQ(Install(session), kInstallAborted);
    EXPECT_EQ(disc.asked, std::vector<std::string> {"Disc 2"});
    // The destination didn't exist before the run, so taking back what was written removes the
    // folder itself.
    EXPECT_FALSE(fs::exists(sandbox.Native("games/Product")));
    EXPECT_FALSE(sandbox.registry().KeyExists(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product"));

    // A folder with the user's file in it: after the abort only what was there before may be left.
    fs::create_directories(sandbox.Native("games/Mine/data"));
    sandbox.root().WriteText("games/Mine/data/mine.txt", "mine");
    EXPECT_EQ(Install(session, "games/Mine"), kInstallAborted);
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(sandbox.Native("games/Mine")))
        left.push_back(entry.path().lexically_relative(sandbox.Native("games/Mine")).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> {"data", "data/mine.txt"}));
}

// A packed folder whose names nest deeper than any real product is refused, and what is
// within the limit is made in one pass.
TEST_F(InstallRunTest, PackedNamesDeeperThanTheLimitStopTheRun)
{
    // The name is deep, then depth-2 times \d, then \f, so it has depth parts; for depth 5 it is
    // deep\d\d\d\f.
    for (const int depth : {platform::FolderHandle::kMaxDepth, 2000}) {
        std::string name = "deep";
        for (int i = 2; i < depth; ++i)
            name += "\\d";
        name += "\\f";
        std::vector<uint8_t> image = ElfImage();
        // The ELF image is followed by the packed configuration and name list as text blocks, so
        // ReadPackedIndex at kElfImageSize reads them back as an index and a configuration text.
        image.insert(image.end(), {1, 1, 0});
        for (const auto& block : {MakeTextBlock(3, "[TITLE]\r\nT\r\n[FILES]\r\n0,0,deep,\r\n\r\n"),
                                  MakeTextBlock(4, name + "\r\n")})
            image.insert(image.end(), block.begin(), block.end());
        image.insert(image.end(), {1, 0, 0, 0, 'x'});
        sandbox.root().Write("medium/setup", image);
        InstallerSession session;
        session.installerPath = sandbox.Engine("medium/setup");
        session.installerFolder = sandbox.Engine("medium") + "\\";
        std::string text;
        ASSERT_EQ(ReadPackedIndex(session.installerPath, kElfImageSize, session.index, text), kPackedOk);
        // [FILES] names only deep, whose packed entry is the one long name.
        ASSERT_EQ(ParseSetupConfig(text, session.config, nullptr).result, kSetupParsed);
        InstallPlan plan;
        plan.config = &session.config;
        plan.index = &session.index;
        plan.installerPath = session.installerPath;
        plan.installerFolder = session.installerFolder;
        plan.destination = sandbox.Engine("games/Deep");
        plan.shell = platform::GetShellFolders();
        observer.errors.clear();
        const InstallResult result = RunInstall(plan, sandbox.registry(), disc, observer);
        // At the limit the file is made at its full path; past it the run aborts with an error
        // saying the name is deeper than allowed, and no destination folder is left.
        if (depth <= platform::FolderHandle::kMaxDepth) {
            EXPECT_EQ(result, kInstallDone);
            EXPECT_TRUE(fs::exists(platform::NativePath(sandbox.Engine("games/Deep") + "\\" + name)));
        } else {
            EXPECT_EQ(result, kInstallAborted);
            ASSERT_EQ(observer.errors.size(), 1u);
            EXPECT_NE(observer.errors[0].find("deeper than"), std::string::npos);
            EXPECT_FALSE(fs::exists(sandbox.Native("games/Deep")));
        }
        // Each depth starts from an empty destination.
        fs::remove_all(sandbox.Native("games/Deep"));
    }
}

// A file from the medium is never more open to others once installed than it was there.
TEST_F(InstallRunTest, InstalledFilesAreNoMoreOpenThanTheirSource)
{
    // The source is readable and writable by its owner only; the copy must carry no group or other
    // bits.
    fs::permissions(sandbox.Native("medium/data/a.txt"), fs::perms::owner_read | fs::perms::owner_write);
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session), kInstallDone);
    EXPECT_EQ(fs::status(sandbox.Native("games/Product/data/a.txt")).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

// Adds a removal runner: Remove returns the refusal text, empty when nothing was refused, and
// keeps the result and the report for the checks.
class RemovalTest : public InstallRunTest {
protected:
    std::string Remove(InstallerSession& session, bool keepSaves, const std::string& folder)
    {
        RemovalPlan plan {&session.config, folder, keepSaves, platform::GetShellFolders()};
        // Progress is ignored here.
        result = RunRemoval(plan, sandbox.registry(), [](int) {}, report);
        return report.refusal;
    }

    RemovalResult result = kRemovalDone;
    RemovalReport report;
};

TEST_F(RemovalTest, RemovesWhatTheInstallAndTheGameWroteButNoLinkTargetsOrParentKeysInUse)
{
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session), kInstallDone);
    const fs::path d = sandbox.Native("games/Product");
    // The save file, the link to a file outside the install and the other value under
    // Software\Maker are all written after the install, so the record names none of them.
    fs::create_directories(d / "save");
    sandbox.root().WriteText("games/Product/save/File1.sav", "");  // made by the game, not the install
    sandbox.root().WriteText("games/outside.txt", "keep");
    fs::create_symlink(sandbox.Native("games/outside.txt"), d / "save/link");
    sandbox.registry().WriteString(platform::RegistryRoot::CurrentUser, "Software\\Maker", "Other", "kept");

    // An empty refusal: the removal went ahead.
    EXPECT_EQ(Remove(session, false, sandbox.Engine("games/Product")), "");
    // The link is no file the game wrote: it stays, and keeps its folder.
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(d))
        left.push_back(entry.path().lexically_relative(d).string());
    std::sort(left.begin(), left.end());
    // The save file goes as the game's data, but the link stays, and so its save folder stays too.
    EXPECT_EQ(left, (std::vector<std::string> {"save", "save/link"}));
    EXPECT_EQ(sandbox.root().ReadText("games/outside.txt"), "keep");
    EXPECT_FALSE(fs::exists(sandbox.Native("home/Desktop/Play.desktop")));
    EXPECT_FALSE(fs::exists(sandbox.Native("data/applications/Maker")));
    EXPECT_FALSE(fs::exists(sandbox.Native("system/usr/share/applications/Maker")));
    auto& registry = sandbox.registry();
    // The product's key goes; its parent stays because it still holds Other, while the
    // LocalMachine parent holds nothing else and goes.
    EXPECT_FALSE(registry.KeyExists(platform::RegistryRoot::CurrentUser, "Software\\Maker\\Product"));
    EXPECT_TRUE(registry.KeyExists(platform::RegistryRoot::CurrentUser, "Software\\Maker"));
    EXPECT_FALSE(registry.KeyExists(platform::RegistryRoot::LocalMachine, "software\\Maker"));
}

// With saves kept, the save file and its folder stay while every installed file and folder goes.
TEST_F(RemovalTest, KeptSavesStayWithTheirFolder)
{
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session), kInstallDone);
    fs::create_directories(sandbox.Native("games/Product/save"));
    sandbox.root().WriteText("games/Product/save/File1.sav", "slot");
    EXPECT_EQ(Remove(session, true, sandbox.Engine("games/Product")), "");
    EXPECT_EQ(sandbox.root().ReadText("games/Product/save/File1.sav"), "slot");
    for (const char* name : {"game", "uninstall", "install.rec", "data", "docs"})
        EXPECT_FALSE(fs::exists(sandbox.Native("games/Product") / name)) << name;
}

// Without a sound record nothing is known of what the install wrote: nothing is removed,
// and the refusal says so.
TEST_F(RemovalTest, DamagedRecordRemovesNothing)
{
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session), kInstallDone);
    sandbox.root().WriteText("games/outside.txt", "keep");
    // A record naming a file outside the folder, an empty one, one without the header, and a
    // header followed by 17 << 20 = 17825792 bytes; each must be refused as damaged.
    const std::string cases[] = {"MIRTH INSTALL RECORD 1\r\nF game\r\nF ..\\outside.txt\r\n", "", "garbage",
                                 "MIRTH INSTALL RECORD 1\r\n" + std::string(17 << 20, 'F')};
    for (const std::string& text : cases) {
        for (const bool keepSaves : {true, false}) {
            // The record is rewritten before each try, so every case and both keepSaves values
            // meet the same record.
            sandbox.root().WriteText("games/Product/install.rec", text);
            EXPECT_NE(Remove(session, keepSaves, sandbox.Engine("games/Product")).find("damaged"), std::string::npos);
            EXPECT_EQ(result, kRemovalRefused);
            EXPECT_EQ(sandbox.root().ReadText("games/outside.txt"), "keep");
            // Nothing is removed on refusal, including the shortcuts and the installed files.
            EXPECT_TRUE(fs::exists(sandbox.Native("games/Product/game")));
            EXPECT_TRUE(fs::exists(sandbox.Native("games/Product/data/sub/b.txt")));
            EXPECT_TRUE(fs::exists(sandbox.Native("home/Desktop/Play.desktop")));
        }
    }
}

// A link planted inside the install, in place of a folder the record names or anywhere a
// tampered record points, leads nowhere: the files it reaches stay, saves kept or not.
TEST_F(RemovalTest, LinksPlantedInsideTheInstallLeadNowhere)
{
    for (const bool keepSaves : {true, false}) {
        SCOPED_TRACE(keepSaves ? "saves kept" : "saves removed");
        InstallerSession session = sandbox.Session(kProductConfig);
        ASSERT_EQ(Install(session), kInstallDone);
        fs::create_directories(sandbox.Native("victim/sub"));
        sandbox.root().WriteText("victim/a.txt", "mine");
        sandbox.root().WriteText("victim/sub/b.txt", "mine");
        sandbox.root().WriteText("victim/system.dat", "mine");
        // data becomes a link to the victim folder, and sys and lnk are links to it too, so the
        // record's entries under data and lnk and the game's data under sys all lead into victim.
        fs::remove_all(sandbox.Native("games/Product/data"));
        fs::create_directory_symlink(sandbox.Native("victim"), sandbox.Native("games/Product/data"));
        fs::create_directory_symlink(sandbox.Native("victim"), sandbox.Native("games/Product/sys"));
        fs::create_directory_symlink(sandbox.Native("victim"), sandbox.Native("games/Product/lnk"));
        sandbox.root().WriteText("games/Product/install.rec",
                                 "MIRTH INSTALL RECORD 1\r\nF game\r\nF data\\a.txt\r\nF data\\sub\\b.txt\r\n"
                                 "F lnk\\a.txt\r\nD data\\sub\r\nD data\r\n");
        // The removal is not refused, yet none of victim's files may be taken through the links.
        EXPECT_EQ(Remove(session, keepSaves, sandbox.Engine("games/Product")), "");
        for (const char* name : {"victim/a.txt", "victim/sub/b.txt", "victim/system.dat"})
            EXPECT_EQ(sandbox.root().ReadText(name), "mine") << name;
        // Each round installs afresh into a clean folder and a fresh victim.
        fs::remove_all(sandbox.Native("games/Product"));
        fs::remove_all(sandbox.Native("victim"));
    }
}

// Installed among the user's files (asked for with --force), the removal takes what the
// install wrote and the game's own data, and leaves the rest where it was.
TEST_F(RemovalTest, UsersFilesInTheInstallFolderStay)
{
    // The user's files are there before the install, at the top level, in data and in save.
    fs::create_directories(sandbox.Native("games/Product/data"));
    fs::create_directories(sandbox.Native("games/Product/save"));
    sandbox.root().WriteText("games/Product/notes.txt", "mine");
    sandbox.root().WriteText("games/Product/data/mine.txt", "mine");
    sandbox.root().WriteText("games/Product/save/letter.txt", "mine");
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session), kInstallDone);
    fs::create_directories(sandbox.Native("games/Product/sys"));
    // Files as the game writes them: save slots, a save slot's temporary file, the sys files and
    // the error log; all of them are expected to go.
    for (const char* name : {"save/File1.sav", "save/File12.sav.tmp0123456789abcdef", "sys/system.dat",
                             "sys/kidoku.dat", "sys/setting.ini", "errorlog.txt"})
        sandbox.root().WriteText(std::string("games/Product/") + name, "game");

    EXPECT_EQ(Remove(session, false, sandbox.Engine("games/Product")), "");
    EXPECT_EQ(result, kRemovalDone);
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(sandbox.Native("games/Product")))
        left.push_back(entry.path().lexically_relative(sandbox.Native("games/Product")).string());
    std::sort(left.begin(), left.end());
    // What stays on disk is exactly the user's files and the folders that hold them.
    EXPECT_EQ(left, (std::vector<std::string> {"data", "data/mine.txt", "notes.txt", "save", "save/letter.txt"}));
    // The report lists the top-level entries left behind, not each file.
    EXPECT_EQ(report.left, (std::vector<std::string> {"data", "notes.txt", "save"}));
}

// The menu's folder in the sandbox.
std::string MenuFolder()
{
    // The same rule as the install test: root writes to the system applications folder, others to
    // XDG_DATA_HOME's.
    return getuid() == 0 ? "system/usr/share/applications" : "data/applications";
}

// The entries kProductConfig's installs write, in the sandbox.
std::vector<std::string> ProductEntries()
{
    // The desktop link, the menu entry and the uninstall entry, whose name is kUninstallLinkName
    // converted to UTF-8 as it is on disk.
    return {"home/Desktop/Play.desktop", MenuFolder() + "/Maker/Product/Play.desktop",
            MenuFolder() + "/Maker/Product/" + platform::SjisToUtf8Lossless(kUninstallLinkName) + ".desktop"};
}

// The second install writes no shortcuts, so removing it must leave the first install's entries,
// unchanged in content.
TEST_F(RemovalTest, InstallWithoutShortcutsLeavesAnotherInstallsEntries)
{
    const std::string menu = MenuFolder();
    // Maker exists before either install, so no install made it and it must survive both removals.
    fs::create_directories(sandbox.Native(menu + "/Maker"));  // another product's folder
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session, "games/First"), kInstallDone);
    const std::string firstPlay = sandbox.root().ReadText("home/Desktop/Play.desktop");
    ASSERT_EQ(Install(session, "games/Second", false), kInstallDone);

    EXPECT_EQ(Remove(session, false, sandbox.Engine("games/Second")), "");
    EXPECT_FALSE(fs::exists(sandbox.Native("games/Second")));
    for (const std::string& entry : ProductEntries())
        EXPECT_TRUE(fs::is_regular_file(sandbox.Native(entry))) << entry;
    EXPECT_EQ(sandbox.root().ReadText("home/Desktop/Play.desktop"), firstPlay);

    EXPECT_EQ(Remove(session, false, sandbox.Engine("games/First")), "");
    for (const std::string& entry : ProductEntries())
        EXPECT_FALSE(fs::exists(sandbox.Native(entry))) << entry;
    // The Product menu folder was made by the first install and goes with its entries.
    EXPECT_FALSE(fs::exists(sandbox.Native(menu + "/Maker/Product")));
    EXPECT_TRUE(fs::is_directory(sandbox.Native(menu + "/Maker")));  // not made by the install
}

// The first install makes the menu folders, the second rewrites the entries in them; after
// both removals, in either order, nothing of the product is left in the menu.
TEST_F(RemovalTest, EntriesRewrittenByAnotherInstallStay)
{
    const std::string menu = MenuFolder();
    // Both installs write the same entries, the second over the first; both orders of removal must
    // end with no entry and no Maker folder left.
    for (const bool firstRemovedFirst : {true, false}) {
        SCOPED_TRACE(firstRemovedFirst ? "first removed first" : "second removed first");
        InstallerSession session = sandbox.Session(kProductConfig);
        ASSERT_EQ(Install(session, "games/First"), kInstallDone);
        ASSERT_EQ(Install(session, "games/Second"), kInstallDone);
        const std::string earlier = firstRemovedFirst ? "games/First" : "games/Second";
        const std::string later = firstRemovedFirst ? "games/Second" : "games/First";
        EXPECT_EQ(Remove(session, false, sandbox.Engine(earlier)), "");
        // With First removed first, the entries Second rewrote must still be there for Second.
        if (firstRemovedFirst) {
            for (const std::string& entry : ProductEntries())
                EXPECT_TRUE(fs::is_regular_file(sandbox.Native(entry))) << entry;
        }
        EXPECT_EQ(Remove(session, false, sandbox.Engine(later)), "");
        for (const std::string& entry : ProductEntries())
            EXPECT_FALSE(fs::exists(sandbox.Native(entry))) << entry;
        EXPECT_FALSE(fs::exists(sandbox.Native(menu + "/Maker")));
        // The applications folder itself stays after both removals.
        EXPECT_TRUE(fs::is_directory(sandbox.Native(menu)));
    }
}

// A menu folder is removed only once it is empty, whoever's entries kept it full.
TEST_F(RemovalTest, MenuFolderHoldingOtherFilesStays)
{
    const std::string menu = MenuFolder();
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session, "games/First"), kInstallDone);
    ASSERT_EQ(Install(session, "games/Second"), kInstallDone);
    // A file the user put in the product's menu folder keeps that folder after both removals,
    // while the product's own entries go.
    sandbox.root().WriteText(menu + "/Maker/Product/Notes.desktop", "the user's");
    EXPECT_EQ(Remove(session, false, sandbox.Engine("games/First")), "");
    EXPECT_EQ(Remove(session, false, sandbox.Engine("games/Second")), "");
    EXPECT_EQ(sandbox.root().ReadText(menu + "/Maker/Product/Notes.desktop"), "the user's");
    for (const std::string& entry : ProductEntries())
        EXPECT_FALSE(fs::exists(sandbox.Native(entry))) << entry;
}

TEST_F(RemovalTest, RecordWithoutShortcutLinesRemovesNoShortcuts)
{
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session), kInstallDone);
    // A valid record naming only game: the removal takes game and nothing else, so data stays and,
    // with no shortcut lines, every entry stays.
    sandbox.root().WriteText("games/Product/install.rec", "MIRTH INSTALL RECORD 1\r\nF game\r\n");
    EXPECT_EQ(Remove(session, false, sandbox.Engine("games/Product")), "");
    EXPECT_FALSE(fs::exists(sandbox.Native("games/Product/game")));
    EXPECT_TRUE(fs::exists(sandbox.Native("games/Product/data/a.txt")));  // not in the record
    for (const std::string& entry : ProductEntries())
        EXPECT_TRUE(fs::is_regular_file(sandbox.Native(entry))) << entry;
}

TEST_F(RemovalTest, RefusesFoldersItDidNotMake)
{
    InstallerSession session = sandbox.Session(kProductConfig);
    ASSERT_EQ(Install(session), kInstallDone);
    sandbox.root().WriteText("home/precious.txt", "mine");
    fs::create_directories(sandbox.Native("games/Plain"));
    sandbox.root().WriteText("games/Plain/uninstall", "");
    fs::create_directory_symlink(sandbox.Native("games/Product"), sandbox.Native("games/Linked"));
    sandbox.root().WriteText("home/uninstall", "");
    sandbox.root().WriteText("home/install.rec", "MIRTH INSTALL RECORD 1\r\n");
    // Roots, an empty and a relative path, home in several spellings even with an uninstaller and
    // a bare record in it, the sandbox root, a folder with an uninstaller but no record, a link to
    // the install, and a path through the install that ends in Plain.
    const std::string cases[] = {"\\", "\\.", "", "relative\\folder", sandbox.Engine("home"), sandbox.Engine("home") + "\\.",
                                 sandbox.Engine("home") + "\\Desktop\\..", sandbox.Engine(""),
                                 sandbox.Engine("games/Plain"), sandbox.Engine("games/Linked"),
                                 sandbox.Engine("games/Product") + "\\..\\Plain"};
    for (const std::string& folder : cases) {
        // Every case is refused with a text, and none of the files checked below may go.
        EXPECT_NE(Remove(session, false, folder), "") << folder;
        EXPECT_TRUE(fs::exists(sandbox.Native("home/precious.txt")));
        EXPECT_TRUE(fs::exists(sandbox.Native("home/uninstall")));
        EXPECT_TRUE(fs::exists(sandbox.Native("games/Plain/uninstall")));
        EXPECT_TRUE(fs::exists(sandbox.Native("games/Product/game")));
    }
    // The folder is shown as the user knows it, with slashes.
    EXPECT_NE(Remove(session, false, sandbox.Engine("games/Plain")).find("'" + sandbox.Native("games/Plain").string() + "'"),
              std::string::npos);
}

}  // namespace

namespace {

// The first file comes from [FILES]; every file after it is added by AddInstallCheckFiles,
// uncompressed and with destination equal to source.
TEST(InstallCheck, AddsTheUninstallPagesPicturesAndTheConfigurationOnce)
{
    SetupConfig config;
    ASSERT_EQ(ParseSetupConfig("[FILES]\r\n1,0,pics\\bye.bmp,\r\n\r\n"
                               "[PAGE1_BG]\r\n0,0,hello.bmp\r\n"
                               "[PAGE7_BG]\r\n0,0,bye.bmp\r\n"
                               "[PAGE8_ANIM]\r\n0,0,8,8,2,spin.bmp\r\n"
                               "[PAGE10_BG]\r\n0,0,spin.bmp\r\n",
                               config, nullptr).result,
              kSetupParsed);
    AddInstallCheckFiles(config);
    std::vector<std::string> added;
    for (size_t i = 1; i < config.files.size(); ++i) {
        EXPECT_EQ(config.files[i].destination, config.files[i].source);
        EXPECT_EQ(config.files[i].compressed, 0);
        added.push_back(config.files[i].source);
    }
    // hello.bmp of page 1 isn't added, nor bye.bmp, which [FILES] already lists as pics\bye.bmp;
    // spin.bmp, named by pages 8 and 10, is added once, then InstInfo.txt.
    EXPECT_EQ(added, (std::vector<std::string> {"spin.bmp", "InstInfo.txt"}));
}

}  // namespace
