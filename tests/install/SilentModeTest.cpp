/*
 * Drives the non-interactive installer and uninstaller through RunSilent and checks three things:
 * the exit status, the text written to the output and error streams, and what ends up in the
 * sandbox's folders. Every call goes through the fixture's Run helper. It places a small program
 * on the medium, builds a session from the given setup text, sets the configuration source and
 * captures both streams. Each Run builds a fresh session over the same sandbox and registry, so an
 * install made by one call is seen by the next. A later bare "--silent" therefore finds the
 * recorded product and removes it. The last two tests cover the text of a desktop entry and
 * reading its install folder back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "install/data/ConfigSource.h"
#include "install/wizard/DesktopEntries.h"
#include "install/wizard/SilentMode.h"
#include "tests/install/InstallFixture.h"

namespace fs = std::filesystem;

namespace {

// The status starts at -1, so a run that never set it differs from the 0 and 1 the tests expect.
struct SilentRun {
    int status = -1;
    std::string out, err;
};

class SilentModeTest : public testing::Test {
protected:
    // The source defaults to SetupIni; a test passes ConfigSource::Empty to stand for an installer
    // whose setup data is absent.
    SilentRun Run(const std::vector<std::string>& args, const std::string& config,
                  ConfigSource source = ConfigSource::SetupIni)
    {
        // Written on every call because each configuration lists a file named game under [FILES],
        // and the copy needs it on the medium.
        sandbox.root().WriteText("medium/game", "#!/bin/sh\n");
        InstallerSession session = sandbox.Session(config);
        session.source = source;
        std::ostringstream out, err;
        SilentRun run;
        // Both streams are string streams, so the tests can search the messages for a fragment
        // instead of matching whole lines.
        run.status = RunSilent(args, session, sandbox.registry(), out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // One sandbox per test, shared by every Run in it: files, folders and registry values persist
    // from one run to the next.
    InstallSandbox sandbox;
};

TEST_F(SilentModeTest, FreeSpaceWarningStopsUnlessForced)
{
    // There is no [INSTALL_SIZE] section, and the test expects such a configuration to stop at the
    // free space check unless --force is given.
    const std::string unsized = "[TITLE]\r\nP\r\n[FILES]\r\n0,0,game,\r\n\r\n[INSTALL_DIR]\r\nP\r\n";
    const std::string dir = sandbox.Native("games/P").string();
    const SilentRun stopped = Run({"--silent", "--dir", dir}, unsized);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.err.find("--force"), std::string::npos);
    // A stopped run leaves no trace: the destination folder must not have been created.
    EXPECT_FALSE(fs::exists(dir));

    const SilentRun forced = Run({"--silent", "--dir", dir, "--force"}, unsized);
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(forced.out.find("100% installed"), std::string::npos);
    EXPECT_TRUE(fs::exists(sandbox.Native("games/P/game")));
}

TEST_F(SilentModeTest, DefaultFolderLiesInTheUsersProgramFolder)
{
    // No --dir is given, so the folder comes from [INSTALL_DIR] under the default programs folder;
    // --no-shortcuts must suppress the [SHORT_CUT] entry.
    const SilentRun run = Run({"--silent", "--no-shortcuts"},
                              "[TITLE]\r\nP\r\n[FILES]\r\n0,0,game,\r\n\r\n[INSTALL_DIR]\r\nProduct\r\n"
                              "[INSTALL_SIZE]\r\n10\r\n[SHORT_CUT]\r\ngame,Play\r\n\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // getuid is the POSIX call: as root the default programs folder is the sandbox's system/opt,
    // otherwise its data folder.
    const std::string programs = getuid() == 0 ? "system/opt" : "data";
    EXPECT_TRUE(fs::exists(sandbox.Native(programs + "/Product/game")));
    EXPECT_FALSE(fs::exists(sandbox.Native("home/Desktop")));
}

TEST_F(SilentModeTest, OptionsOfTheOtherModeAreRefused)
{
    // Each case pairs arguments with a fragment of the expected error: --keep-saves is only for
    // uninstalling, --dir without a value is incomplete, and --quiet is unknown.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--silent", "--keep-saves"}, "--keep-saves belongs to the uninstaller"},
        {{"--silent", "--dir"}, "unknown or incomplete option '--dir'"},
        {{"--silent", "--quiet"}, "unknown or incomplete option '--quiet'"},
    };
    for (const auto& [args, message] : cases) {
        const SilentRun run = Run(args, kProductConfig);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    // Recording an InstallDir of "\" under the product's registry key makes the product look
    // installed at the engine's root folder.
    sandbox.registry().WriteString(platform::RegistryRoot::LocalMachine, "software\\Maker\\Product", "InstallDir", "\\");
    // Installing over a recorded product is refused even with --force; the message tells the user
    // to remove it first.
    const SilentRun installed = Run({"--silent", "--force"}, kProductConfig);
    EXPECT_EQ(installed.status, 1);
    EXPECT_NE(installed.err.find("remove it first"), std::string::npos);
    // Without --force the same call acts on the recorded folder, and a root folder is refused.
    const SilentRun root = Run({"--silent"}, kProductConfig);
    EXPECT_EQ(root.status, 1);
    EXPECT_NE(root.err.find("is the root folder"), std::string::npos) << root.err;
}

// What stops an install is said as it is: the user's files in the way, a file given as the
// folder, the home folder, an installer without its data.
TEST_F(SilentModeTest, RefusalsSayWhatIsWrong)
{
    // [INSTALL_SIZE] is present, so the free space check passes and only the folder checks can
    // refuse; there is no [INSTALL_DIR], so every case gives --dir.
    const std::string sized = "[TITLE]\r\nP\r\n[FILES]\r\n0,0,game,\r\n\r\n[INSTALL_SIZE]\r\n10\r\n";
    // A file at the sandbox root lets a case name a file, or a path below a file, as the folder.
    sandbox.root().WriteText("notes.txt", "mine");
    fs::create_directories(sandbox.Native("games/Mine"));
    sandbox.root().WriteText("games/Mine/notes.txt", "mine");
    // "home/." and "home/sub/.." both resolve to the home folder, and the empty path is the
    // sandbox root that holds it; all three must be refused alike.
    const struct {
        std::string dir;
        const char* says;
    } cases[] = {
        {sandbox.Native("games/Mine").string(), "already holds files"},
        {sandbox.Native("notes.txt").string(), "is a file, or lies below one"},
        {sandbox.Native("notes.txt/sub").string(), "is a file, or lies below one"},
        {sandbox.Native("home/.").string(), "is the home folder or holds it"},
        {sandbox.Native("home/sub/..").string(), "is the home folder or holds it"},
        {sandbox.Native("").string(), "is the home folder or holds it"},
    };
    for (const auto& [dir, says] : cases) {
        const SilentRun run = Run({"--silent", "--dir", dir, "--no-shortcuts"}, sized);
        EXPECT_EQ(run.status, 1) << dir;
        EXPECT_NE(run.err.find(says), std::string::npos) << dir << ": " << run.err;
    }
    // None of the refused runs may have copied anything or touched the user's file.
    EXPECT_FALSE(fs::exists(sandbox.Native("home/game")));
    EXPECT_FALSE(fs::exists(sandbox.Native("games/Mine/game")));
    EXPECT_EQ(sandbox.root().ReadText("notes.txt"), "mine");

    // Among the user's files only when asked; the saves an uninstall kept are no obstacle.
    EXPECT_EQ(Run({"--silent", "--dir", cases[0].dir, "--no-shortcuts", "--force"}, sized).status, 0);
    // A folder that holds only save/File1.sav, as an uninstall that kept saves leaves it, takes an
    // install without --force.
    fs::create_directories(sandbox.Native("games/Kept/save"));
    sandbox.root().WriteText("games/Kept/save/File1.sav", "slot");
    EXPECT_EQ(Run({"--silent", "--dir", sandbox.Native("games/Kept").string(), "--no-shortcuts"}, sized).status, 0);

    // With ConfigSource::Empty the installer has no setup data and must refuse before writing
    // anything.
    const SilentRun empty = Run({"--silent", "--dir", sandbox.Native("games/E").string()}, sized, ConfigSource::Empty);
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("carries no setup data"), std::string::npos) << empty.err;
}

// The silent uninstall reports what stays and what could not go.
TEST_F(SilentModeTest, UninstallReportsWhatWasLeft)
{
    // [REG_HOME] makes the install record itself in the registry, so the following bare "--silent"
    // finds the product and uninstalls it.
    const std::string product = "[TITLE]\r\nP\r\n[FILES]\r\n0,0,game,\r\n\r\n[REG_HOME]\r\nMaker\\P\r\n"
                                "[INSTALL_SIZE]\r\n10\r\n";
    ASSERT_EQ(Run({"--silent", "--dir", sandbox.Native("games/P").string()}, product).status, 0);
    // A file the install did not write is reported by name and left in place.
    sandbox.root().WriteText("games/P/notes.txt", "mine");
    const SilentRun removed = Run({"--silent"}, product);
    EXPECT_EQ(removed.status, 0) << removed.err;
    EXPECT_NE(removed.out.find("not written by the install): 'notes.txt'"), std::string::npos) << removed.out;
    EXPECT_EQ(sandbox.root().ReadText("games/P/notes.txt"), "mine");

    // A second install into games/Q is now the recorded one.
    ASSERT_EQ(Run({"--silent", "--dir", sandbox.Native("games/Q").string()}, product).status, 0);
    // Overwriting install.rec with unreadable text must make the uninstall refuse as a whole: the
    // program stays and the error says nothing was removed.
    sandbox.root().WriteText("games/Q/install.rec", "damaged");
    const SilentRun refused = Run({"--silent", "--keep-saves"}, product);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("is damaged"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nothing was removed"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::exists(sandbox.Native("games/Q/game")));
}

TEST(DesktopEntries, ProgramPathIsQuotedForTheExecKey)
{
    // The program path holds a space, '$', '"', '`' and '%', with '\' as the engine's separator.
    DesktopEntryFile entry {"\\d\\x.desktop", "Play", "\\g\\a b$c\"d`e%f\\h"};
    // '\' inside a folder name is the engine's separator; the others are taken literally.
    const std::string text = DesktopEntryText(entry, "\\g");
    // Traced: the separators become '/' and the whole path is quoted. In the text, '$', '"' and
    // '`' are each preceded by two backslashes, because the desktop entry format unescapes a
    // string value once and then the Exec quoting again. '%' is doubled so it is not read as a
    // field code.
    EXPECT_NE(text.find("Exec=\"/g/a b\\\\$c\\\\\"d\\\\`e%%f/h\"\n"), std::string::npos) << text;
    // The Path key holds the install folder as a native path, "\g" becoming "/g".
    EXPECT_NE(text.find("Path=/g\n"), std::string::npos);
}

// A later install reads back which install folder an entry it overwrites belongs to.
TEST(DesktopEntries, InstallFolderReadsBackFromTheText)
{
    // Each folder must survive the round trip through DesktopEntryText and
    // DesktopEntryInstallFolder unchanged.
    const DesktopEntryFile entry {"\\d\\x.desktop", "Play", "\\g\\game"};
    // Spaces, signs, a tab and a line break in folder names go through the value's escapes.
    for (const std::string folder : {"\\g", "\\home\\a b\\$c%d", "\\t\\x\ty\nz\\w"})
        EXPECT_EQ(DesktopEntryInstallFolder(DesktopEntryText(entry, folder)), folder) << folder;
    // Text without a Path key yields an empty folder, and so does a relative Path.
    EXPECT_EQ(DesktopEntryInstallFolder("[Desktop Entry]\nExec=x\n"), "");
    EXPECT_EQ(DesktopEntryInstallFolder("[Desktop Entry]\nPath=relative\n"), "");
}

}  // namespace
