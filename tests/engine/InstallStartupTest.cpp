// The start-up checks before the window exists: single instance, install information,
// the settings file, and the product definition they take their names from.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/engine/InstallInfo.h"
#include "game/engine/ProductDefinition.h"
#include "game/engine/SingleInstance.h"
#include "game/engine/SkipMoviesSetting.h"
#include "platform/Registry.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace {

// These are the expected texts, matched byte for byte: the not-installed box, the product title
// used as every box caption, and the key name in the settings file.
const char kNotInstalled[] = "星霜のコルヴァルディス（体験版）がインストールされていません。";
const char kTitle[] = "星霜のコルヴァルディス（体験版）";
const char kSkipMovies[] = "ムービーの読み飛ばし";

// Each test gets a headless host, which records message boxes, and a temporary folder. The folder
// is declared before the environment override because that override's initialiser reads the
// folder's path.
class StartupTest : public ::testing::Test {
protected:
    platform::HeadlessHost host;
    TempFolder folder;
    // Lock files of this test stay in its own folder.
    ScopedEnvironment runtime{"XDG_RUNTIME_DIR", folder.Native("")};
};

// The first call creates the app mutex under the product's name. A second call while it is held
// fails with no box and leaves its pointer null, and once the first mutex is released a new call
// succeeds.
TEST_F(StartupTest, SingleInstanceHoldsTheAppMutexAndRefusesTheSecondCopySilently)
{
    std::unique_ptr<platform::NamedMutex> first;
    ASSERT_TRUE(CheckSingleInstance(first));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(platform::NamedMutex::IsHeld("KORVALDIS_t_app"));

    std::unique_ptr<platform::NamedMutex> second;
    EXPECT_FALSE(CheckSingleInstance(second));
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(host.boxes().shown().empty());

    first.reset();  // released at shutdown: the next start may run
    EXPECT_TRUE(CheckSingleInstance(second));
}

// While the launch menu's mutex exists, start-up is refused and shows one error box whose caption
// is the product title.
TEST_F(StartupTest, OpenLaunchMenuIsReported)
{
    auto menu = platform::NamedMutex::Create("KORVALDIS_t_menu");
    ASSERT_NE(menu, nullptr);
    std::unique_ptr<platform::NamedMutex> app;
    EXPECT_FALSE(CheckSingleInstance(app));
    EXPECT_EQ(app, nullptr);
    ASSERT_EQ(host.boxes().shown().size(), 1u);
    EXPECT_EQ(host.boxes().shown()[0].text, "起動メニューが起動されています、起動メニューを終了して再度起動して下さい。");
    EXPECT_EQ(host.boxes().shown()[0].caption, kTitle);
    EXPECT_EQ(host.boxes().shown()[0].type, MB_OK | MB_ICONERROR);
}

// Runs `body` in a child process that is killed after `seconds`; true when it returned
// true in time, so a start-up step that would wait forever fails instead of hanging.
template <typename Body>
bool FinishesWithin(unsigned seconds, Body body)
{
    // The child sets an alarm, and SIGALRM's default action ends it after `seconds`. A child
    // killed that way did not exit normally, so the check below returns false. _exit skips atexit
    // handlers and stdio flushing in the child's copy of the test process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(body() ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A regular file where the lock folder should be is reported on stderr as a start-up error rather
// than being treated as a running second copy.
TEST_F(StartupTest, UnusableLockFolderIsReportedNotTakenForASecondCopy)
{
    folder.WriteText("not-a-folder", "");
    ScopedEnvironment unusable{"XDG_RUNTIME_DIR", folder.Native("not-a-folder")};
    std::unique_ptr<platform::NamedMutex> app;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CheckSingleInstance(app));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("game: cannot start: the lock folder"), std::string::npos) << errors;
}

// The registry lives in a file inside the temporary folder. WriteAll stores the seven string
// values as "\games\k\<name>" and INSTALL_TYPE as the DWORD 2, all under one current-user key.
class InstallInfoTest : public StartupTest {
protected:
    void WriteAll()
    {
        for (const char* name : {"INSTALL_PATH", "PICT_ARC", "SCRIPT_ARC", "BGM_ARC", "VOICE_ARC", "SE_ARC", "MEDIA_TYPE"})
            registry.WriteString(kRoot, kKey, name, std::string("\\games\\k\\") + name);
        registry.WriteDword(kRoot, kKey, "INSTALL_TYPE", 2);
    }

    static constexpr auto kRoot = platform::RegistryRoot::CurrentUser;
    static constexpr const char* kKey = "Software\\Hollin\\Korvaldis_t";
    platform::RegistryStore registry{folder.Native("registry").string()};
};

// Each value name fills its own field, and a complete install shows no box.
TEST_F(InstallInfoTest, ReadsAllEightValues)
{
    WriteAll();
    InstallInfo info;
    ASSERT_TRUE(ReadInstallInfo(registry, info));
    EXPECT_EQ(info.installPath, "\\games\\k\\INSTALL_PATH");
    EXPECT_EQ(info.pictArc, "\\games\\k\\PICT_ARC");
    EXPECT_EQ(info.scriptArc, "\\games\\k\\SCRIPT_ARC");
    EXPECT_EQ(info.bgmArc, "\\games\\k\\BGM_ARC");
    EXPECT_EQ(info.voiceArc, "\\games\\k\\VOICE_ARC");
    EXPECT_EQ(info.seArc, "\\games\\k\\SE_ARC");
    EXPECT_EQ(info.installType, 2u);
    EXPECT_EQ(info.mediaType, "\\games\\k\\MEDIA_TYPE");
    EXPECT_TRUE(host.boxes().shown().empty());
}

// Every failing read shows its own not-installed box: 1 with no key, 8 for each value deleted in
// turn, 1 for the overlong string and 1 for the wrong type, which makes 11 boxes.
TEST_F(InstallInfoTest, AnyMissingOrUnreadableValueMeansNotInstalled)
{
    InstallInfo info;
    EXPECT_FALSE(ReadInstallInfo(registry, info)) << "no key at all";
    for (const char* name : {"INSTALL_PATH", "PICT_ARC", "SCRIPT_ARC", "BGM_ARC", "VOICE_ARC", "SE_ARC", "INSTALL_TYPE",
                             "MEDIA_TYPE"}) {
        WriteAll();
        registry.DeleteValue(kRoot, kKey, name);
        EXPECT_FALSE(ReadInstallInfo(registry, info)) << name;
    }
    WriteAll();
    registry.WriteString(kRoot, kKey, "SE_ARC", std::string(260, 'x'));  // does not fit 260 bytes with its NUL
    EXPECT_FALSE(ReadInstallInfo(registry, info)) << "too long";
    WriteAll();
    registry.WriteString(kRoot, kKey, "INSTALL_TYPE", "2");  // wrong type
    EXPECT_FALSE(ReadInstallInfo(registry, info)) << "string type";

    ASSERT_EQ(host.boxes().shown().size(), 11u);
    for (const auto& box : host.boxes().shown()) {
        EXPECT_EQ(box.text, kNotInstalled);
        EXPECT_EQ(box.caption, kTitle);
        EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
    }
}

// Spaces around "=" are allowed, and only the first two characters of the value are compared,
// case-sensitively, with "ON": "ONLY" counts as on, while "on" does not. The first line for the
// key decides, and a line starting with "//" does not count.
TEST_F(StartupTest, SkipMoviesSettingReadsTheFirstTwoCharacters)
{
    const struct {
        std::string text;
        int flag;
    } cases[] = {
        {std::string(kSkipMovies) + " = ON\r\n", 1},
        {std::string(kSkipMovies) + "=on\r\n", 0},
        {std::string(kSkipMovies) + "=ONLY\r\n", 1},
        {std::string(kSkipMovies) + "=OFF\r\n" + kSkipMovies + "=ON\r\n", 0},
        {"//" + std::string(kSkipMovies) + "=ON\r\n", 0},
        {std::string(kSkipMovies) + "=\r\n", 0},
    };
    std::filesystem::create_directory(folder.Native("sys"));
    for (const auto& c : cases) {
        folder.WriteText("sys/setting.ini", c.text);
        EXPECT_EQ(ReadSkipMoviesSetting(folder.EngineFolder()), c.flag) << c.text;
        // The file is only read, never rewritten, whatever value it holds.
        EXPECT_EQ(folder.ReadText("sys/setting.ini"), c.text) << "a readable file is left alone";
    }
}

// With no file present, the result is 0, and the sys folder and the file are created holding
// "=OFF" and CRLF after the key, without the test making sys first.
TEST_F(StartupTest, MissingSettingsFileIsCreatedWithOff)
{
    EXPECT_EQ(ReadSkipMoviesSetting(folder.EngineFolder()), 0);
    EXPECT_EQ(folder.ReadText("sys/setting.ini"), std::string(kSkipMovies) + "=OFF\r\n");
}

// An absent file gives the built-in defaults. Known keys override their defaults, unknown keys are
// ignored and keys left out keep their defaults.
TEST_F(StartupTest, ProductDefinitionTakesOverridesFromItsSettingsFile)
{
    const ProductDefinition defaults;
    EXPECT_EQ(LoadProductDefinition(folder.Engine("absent.ini")).archiveKey, "KORVALDIS");

    folder.WriteText("product.ini", "Title=別の題\r\nArchiveKey=OTHER\r\nSaveKey=\r\nAppMutex=X_app\r\nUnknown=1\r\n");
    const ProductDefinition product = LoadProductDefinition(folder.Engine("product.ini"));
    EXPECT_EQ(product.title, "別の題");
    EXPECT_EQ(product.archiveKey, "OTHER");
    EXPECT_EQ(product.appMutex, "X_app");
    EXPECT_EQ(product.saveKey, defaults.saveKey);  // empty keeps the default
    EXPECT_EQ(product.registryKey, defaults.registryKey);
    EXPECT_EQ(product.menuMutex, defaults.menuMutex);
}

// Opening a FIFO for reading blocks until a writer appears, so this check runs in a child with a
// 10-second limit. It must give 0, as for a missing file.
TEST_F(StartupTest, SettingsFileThatIsNoRegularFileOrTooLargeBehavesAsMissing)
{
    std::filesystem::create_directory(folder.Native("sys"));
    const std::string fifo = folder.Native("sys/setting.ini").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(FinishesWithin(10, [&] { return ReadSkipMoviesSetting(folder.EngineFolder()) == 0; }));

    // 512 MiB that cost no disk: refused by its size, not read.
    std::filesystem::remove(fifo);
    folder.WriteText("sys/setting.ini", std::string(kSkipMovies) + "=ON\r\n");
    // A 512 MiB file (512 << 20 = 536870912 bytes) whose content starts with "=ON" must still read
    // as 0, because its size alone refuses it.
    std::filesystem::resize_file(fifo, 512u << 20);
    EXPECT_EQ(ReadSkipMoviesSetting(folder.EngineFolder()), 0);
}

TEST_F(StartupTest, ProductDefinitionReadsLineFeedEndedLines)
{
    // Lines ending in a lone LF and lines ending in CRLF are both split correctly.
    folder.WriteText("product.ini", "Title=別の題\nArchiveKey=OTHER\r\nAppMutex=X_app\n");
    const ProductDefinition product = LoadProductDefinition(folder.Engine("product.ini"));
    EXPECT_EQ(product.title, "別の題");
    EXPECT_EQ(product.archiveKey, "OTHER");
    EXPECT_EQ(product.appMutex, "X_app");

    std::filesystem::remove(folder.Native("product.ini"));
    ASSERT_EQ(::mkfifo(folder.Native("product.ini").c_str(), 0600), 0);
    EXPECT_TRUE(FinishesWithin(10, [&] {
        // The capture and the check both happen in the child, so the result reaches the parent
        // only as the exit status.
        testing::internal::CaptureStderr();
        const bool defaults = LoadProductDefinition(folder.Engine("product.ini")).archiveKey == "KORVALDIS";
        return defaults && testing::internal::GetCapturedStderr().find("product.ini cannot be read") != std::string::npos;
    }));

    // A folder in its place is said, too.
    std::filesystem::remove(folder.Native("product.ini"));
    std::filesystem::create_directory(folder.Native("product.ini"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadProductDefinition(folder.Engine("product.ini")).archiveKey, "KORVALDIS");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("product.ini cannot be read"), std::string::npos);
}

}  // namespace
