/*
 * Checks RegistryStore, which keeps keys with typed string and DWORD values for each root in a
 * file named after that root inside a store folder. The fixture points MIRTH_REGISTRY_DIR at a
 * subfolder of a TempFolder, so each test starts with no store. Tests cover byte-exact round
 * trips, ASCII-only case folding, enumeration and deletion by whole components, and concurrent
 * writers in forked processes. Others cover damaged or unreadable files, writes refused by size
 * limits, cleanup of leftover temporary files, a planted lock link, and how the folder is chosen
 * from the environment.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace {

using platform::RegistryRoot;
using platform::RegistryStore;
using Names = std::vector<std::string>;

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;
constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;
const char kGameKey[] = "Software\\Hollin\\Korvaldis_t";

class RegistryTest : public ::testing::Test {
protected:
    // These match the folder given through MIRTH_REGISTRY_DIR below; each root has its own file
    // named after it.
    std::string folder() const { return temp_.path() + "/registry"; }
    std::string userFile() const { return folder() + "/HKEY_CURRENT_USER.reg"; }

    TempFolder temp_;
    // Declared after temp_ so it is built once the folder path exists and undone before the folder
    // is deleted.
    ScopedEnvironment env_{"MIRTH_REGISTRY_DIR", temp_.path() + "/registry"};
};

TEST_F(RegistryTest, RoundTripKeepsBytesAndTypes)
{
    RegistryStore store;
    EXPECT_EQ(store.folder(), folder());
    // Constructing a store creates nothing; the folder first appears with the writes below.
    EXPECT_FALSE(std::filesystem::exists(folder()));
    std::string path;
    EXPECT_FALSE(store.ReadString(kUser, kGameKey, "INSTALL_PATH", path));

    // Shift-JIS with 0x5C trail bytes, quotes, percent signs, line breaks and a NUL.
    const std::string awkward = std::string("C:\\ソフト\\表\"100%\"\r\n", 20) + std::string("\0end", 4);
    ASSERT_TRUE(store.WriteString(kUser, kGameKey, "INSTALL_PATH", awkward));
    ASSERT_TRUE(store.WriteDword(kUser, kGameKey, "INSTALL_TYPE", 0xFFFFFFFEu));
    // An empty value name with empty data is a value of its own and is later enumerated as "".
    ASSERT_TRUE(store.WriteString(kUser, kGameKey, "", ""));
    EXPECT_TRUE(std::filesystem::is_directory(folder()));

    std::string text;
    uint32_t number = 0;
    ASSERT_TRUE(store.ReadString(kUser, kGameKey, "INSTALL_PATH", text));
    EXPECT_EQ(text, awkward);
    ASSERT_TRUE(store.ReadDword(kUser, kGameKey, "INSTALL_TYPE", number));
    EXPECT_EQ(number, 0xFFFFFFFEu);
    EXPECT_TRUE(store.ReadString(kUser, kGameKey, "", text));
    EXPECT_EQ(text, "");

    // Names compare without ASCII case; a leading backslash names the same key; the
    // other root is separate; a value of the other type does not read.
    EXPECT_TRUE(store.ReadString(kUser, "\\SOFTWARE\\hollin\\KORVALDIS_T\\", "install_path", text));
    EXPECT_FALSE(store.ReadString(kMachine, kGameKey, "INSTALL_PATH", text));
    EXPECT_FALSE(store.ReadString(kUser, kGameKey, "INSTALL_TYPE", text));
    EXPECT_FALSE(store.ReadDword(kUser, kGameKey, "INSTALL_PATH", number));

    // Rewriting with another spelling and type keeps the first spelling.
    ASSERT_TRUE(store.WriteDword(kUser, "software\\HOLLIN\\korvaldis_t", "install_path", 7));
    EXPECT_TRUE(store.ReadDword(kUser, kGameKey, "INSTALL_PATH", number));
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(store.EnumValues(kUser, kGameKey), (Names{"", "INSTALL_PATH", "INSTALL_TYPE"}));
    // Subkeys come back with the spelling first written, not the one used in the query.
    EXPECT_EQ(store.EnumSubkeys(kUser, "software"), Names{"Hollin"});
}

TEST_F(RegistryTest, AsciiFoldingLeavesTrailBytesAlone)
{
    // 0x83 0x41 ("ア") and 0x83 0x61 ("ャ") differ only in a trail byte that looks like a
    // letter; they are different names.
    RegistryStore store;
    ASSERT_TRUE(store.WriteDword(kUser, "ア", "v", 1));
    ASSERT_TRUE(store.WriteDword(kUser, "ャ", "v", 2));
    // These are two separate subkeys: case folding touches only ASCII letters that stand as
    // characters, never trail bytes.
    EXPECT_EQ(store.EnumSubkeys(kUser, ""), (Names{"ア", "ャ"}));
    uint32_t number = 0;
    // The value name "v" is plain ASCII, so "V" finds it.
    ASSERT_TRUE(store.ReadDword(kUser, "ャ", "V", number));
    EXPECT_EQ(number, 2u);
}

TEST_F(RegistryTest, EnumerationListsDirectSubkeysWithoutSplittingCharacters)
{
    RegistryStore store;
    const char* uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    ASSERT_TRUE(store.WriteString(kMachine, std::string(uninstall) + "表ソフト", "DisplayName", "表ソフト"));
    ASSERT_TRUE(store.WriteString(kMachine, std::string(uninstall) + "Other\\Deep", "x", "y"));
    // Only direct children are listed: Other but not Other\Deep. 表ソフト comes back whole even though
    // its bytes include 0x5C trail bytes.
    EXPECT_EQ(store.EnumSubkeys(kMachine, uninstall), (Names{"Other", "表ソフト"}));
    // Keys above a written one exist without being written, and the empty name is the root itself.
    EXPECT_TRUE(store.KeyExists(kMachine, "software\\microsoft"));
    EXPECT_TRUE(store.KeyExists(kMachine, ""));
    EXPECT_FALSE(store.KeyExists(kMachine, "Software\\Hollin"));
    // A key that has subkeys but no values lists no values, and a missing key lists no subkeys.
    EXPECT_TRUE(store.EnumValues(kMachine, "Software\\Microsoft").empty());
    EXPECT_TRUE(store.EnumSubkeys(kMachine, "Missing").empty());
}

TEST_F(RegistryTest, DeleteKeyTakesSubkeysAndNothingElse)
{
    RegistryStore store;
    // Hollin2 and HollinX begin with the same text as Hollin, so deleting Software\Hollin must
    // match whole components.
    for (const char* key : {"Software\\Hollin", "Software\\Hollin\\Korvaldis_t\\Deep", "Software\\Hollin2",
                            "Software\\HollinX\\Sub"})
        ASSERT_TRUE(store.WriteDword(kUser, key, "v", 1));

    EXPECT_TRUE(store.DeleteKey(kUser, "SOFTWARE\\hollin"));
    EXPECT_FALSE(store.KeyExists(kUser, "Software\\Hollin"));
    EXPECT_FALSE(store.KeyExists(kUser, "Software\\Hollin\\Korvaldis_t\\Deep"));
    EXPECT_EQ(store.EnumSubkeys(kUser, "Software"), (Names{"Hollin2", "HollinX"}));
    EXPECT_TRUE(store.KeyExists(kUser, "Software\\HollinX\\Sub"));

    EXPECT_FALSE(store.DeleteKey(kUser, "Software\\Hollin"));  // already gone
    // The root itself cannot be deleted.
    EXPECT_FALSE(store.DeleteKey(kUser, "\\"));                // the root stays
    // DeleteValue folds case, so "V" removes "v" and the second attempt finds nothing.
    EXPECT_TRUE(store.DeleteValue(kUser, "Software\\Hollin2", "V"));
    EXPECT_FALSE(store.DeleteValue(kUser, "Software\\Hollin2", "v"));
    EXPECT_FALSE(store.DeleteValue(kUser, "Software\\Missing", "v"));
    EXPECT_TRUE(store.KeyExists(kUser, "Software\\Hollin2"));  // a key outlives its values
}

TEST_F(RegistryTest, WritesOfOtherProcessesAreSeenAndNoneIsLost)
{
    RegistryStore store;
    ASSERT_TRUE(store.WriteString(kUser, kGameKey, "SCRIPT_ARC", "before"));
    // Two writers at once, each with its own store: every write re-reads under the lock,
    // so neither overwrites the other's values.
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RegistryStore own;
            bool ok = true;
            // Each child writes 40 values, so 81 are expected in the end: SCRIPT_ARC plus 2 × 40.
            for (int i = 0; i < 40; ++i)
                ok = own.WriteDword(kUser, kGameKey, "W" + std::to_string(writer) + "_" + std::to_string(i), i) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(store.EnumValues(kUser, kGameKey).size(), 81u);
    uint32_t number = 0;
    EXPECT_TRUE(store.ReadDword(kUser, kGameKey, "W1_39", number));
    EXPECT_EQ(number, 39u);
    std::string text;
    EXPECT_TRUE(store.ReadString(kUser, kGameKey, "SCRIPT_ARC", text));
    EXPECT_EQ(text, "before");
    // No temporary file from either writer is left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(RegistryTest, DamagedFileReadsAsEmptyIsReportedOnceAndKeptAside)
{
    RegistryStore store;
    ASSERT_TRUE(store.WriteDword(kMachine, "Software\\Other", "v", 5));
    ASSERT_TRUE(store.WriteDword(kUser, kGameKey, "INSTALL_TYPE", 1));
    // This text is not a valid store file, and it is written straight over the user root's file
    // without going through the store.
    const std::string damaged = "MIRTH-REGISTRY 1\nK \"Software\nD \"v\" 12\n";
    std::ofstream(userFile(), std::ios::binary | std::ios::trunc) << damaged;

    // Both the read and the enumeration meet the damage, yet exactly one line of report is
    // expected.
    testing::internal::CaptureStderr();
    uint32_t number = 0;
    EXPECT_FALSE(store.ReadDword(kUser, kGameKey, "INSTALL_TYPE", number));
    EXPECT_TRUE(store.EnumSubkeys(kUser, "").empty());
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "registry file " + userFile() + " is damaged; treating it as empty\n");

    EXPECT_TRUE(store.ReadDword(kMachine, "Software\\Other", "v", number));  // the other root is intact
    // A write after the report succeeds, and its value reads back.
    ASSERT_TRUE(store.WriteDword(kUser, kGameKey, "INSTALL_TYPE", 2));
    EXPECT_TRUE(store.ReadDword(kUser, kGameKey, "INSTALL_TYPE", number));
    EXPECT_EQ(number, 2u);
    // The damaged bytes are kept unchanged beside the store under the .damaged name.
    std::ifstream aside(userFile() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
}

// Runs `body` in a child process that file permissions apply to (root ignores them, so
// a root test hands the folder to an unprivileged user first); true when it returned true.
template <typename Body>
bool RunWithPermissionsChecked(const std::string& folder, Body body)
{
    // Forks so that any change of user stays in the child. Under root, the child hands every entry
    // and the folder itself to kNobody, then drops its group before its user, since setgid needs
    // the privilege that setuid gives up. Exit code 2 marks a failed hand-over and 1 a body that
    // returned false; only 0 makes the result true.
    pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) ::_exit(2);
            if (::lchown(folder.c_str(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(2);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(RegistryTest, UnreadableFileIsReportedAndNeverReplaced)
{
    RegistryStore store;
    ASSERT_TRUE(store.WriteString(kUser, kGameKey, "INSTALL_PATH", "\\home\\u\\"));
    ASSERT_TRUE(store.WriteDword(kUser, kGameKey, "INSTALL_TYPE", 1));
    const std::string before = temp_.ReadText("registry/HKEY_CURRENT_USER.reg");
    // Mode 0 makes the file unreadable to any process that permissions apply to, hence the helper
    // below.
    ASSERT_EQ(::chmod(userFile().c_str(), 0), 0);

    // Reads say it cannot be read; a write is refused instead of starting a new store
    // that would hold only its own value.
    EXPECT_TRUE(RunWithPermissionsChecked(temp_.path(), [&] {
        RegistryStore own;
        std::string text;
        testing::internal::CaptureStderr();
        const bool read = own.ReadString(kUser, kGameKey, "INSTALL_PATH", text);
        const bool written = own.WriteString(kUser, kGameKey, "MEDIA_TYPE", "DVD");
        const std::string errors = testing::internal::GetCapturedStderr();
        return !read && !written && errors.find("HKEY_CURRENT_USER.reg cannot be read") != std::string::npos;
    }));

    ASSERT_EQ(::chmod(userFile().c_str(), 0600), 0);
    // After the mode is restored the file is byte for byte as it was, so the refused write
    // replaced nothing.
    EXPECT_EQ(temp_.ReadText("registry/HKEY_CURRENT_USER.reg"), before);
    std::string text;
    EXPECT_TRUE(store.ReadString(kUser, kGameKey, "INSTALL_PATH", text));
    EXPECT_FALSE(store.ReadString(kUser, kGameKey, "MEDIA_TYPE", text));
}

TEST_F(RegistryTest, WritesTheReaderWouldRefuseAreRefusedAndTheStoreStays)
{
    RegistryStore store;
    ASSERT_TRUE(store.WriteString(kUser, kGameKey, "INSTALL_PATH", "kept"));
    std::string deepKey = "Software";
    // The key has 2001 components after the loop.
    for (int i = 0; i < 2000; ++i) deepKey += "\\k";
    const struct {
        const char* what;
        std::string key, name, data;
    } refused[] = {
        {"2000 components deep", deepKey, "v", "x"},
        {"a key name of 300 bytes", "Software\\" + std::string(300, 'k'), "v", "x"},
        {"a value name of 300 bytes", kGameKey, std::string(300, 'v'), "x"},
        {"100 KiB of data", kGameKey, "v", std::string(100 * 1024, 'x')},
    };
    testing::internal::CaptureStderr();
    for (const auto& c : refused) EXPECT_FALSE(store.WriteString(kUser, c.key, c.name, c.data)) << c.what;
    // Each value fits, but together they pass what the reader loads: the last ones fail.
    const std::string escaped(60 * 1024, '\xFF');  // written as %FF, three bytes each
    int written = 0;
    // Each bool adds 0 or 1, so written counts the accepted writes.
    for (int i = 0; i < 10; ++i) written += store.WriteString(kUser, kGameKey, "big" + std::to_string(i), escaped);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("nothing was written"), std::string::npos);
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 10);

    std::string text;
    EXPECT_TRUE(store.ReadString(kUser, kGameKey, "INSTALL_PATH", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(store.ReadString(kUser, kGameKey, "big0", text));
    // The refused deep key left not even its first component behind.
    EXPECT_FALSE(store.KeyExists(kUser, "Software\\k"));
    EXPECT_LE(std::filesystem::file_size(userFile()), 1u << 20);
}

TEST_F(RegistryTest, TemporaryFilesOfKilledWritersGoOnTheNextSave)
{
    RegistryStore store;
    ASSERT_TRUE(store.WriteDword(kUser, kGameKey, "v", 1));
    // These leftovers follow the pattern of a writer's temporary files, one for each root's file.
    temp_.WriteText("registry/HKEY_CURRENT_USER.reg.tmp4242-0", "half");
    temp_.WriteText("registry/HKEY_LOCAL_MACHINE.reg.tmp4242-1", "half");
    // Saving the user root clears that root's leftover only.
    ASSERT_TRUE(store.WriteDword(kUser, kGameKey, "v", 2));
    EXPECT_FALSE(std::filesystem::exists(userFile() + ".tmp4242-0"));
    // The other root's file has its own writers: its leftovers go with its next save.
    EXPECT_TRUE(std::filesystem::exists(folder() + "/HKEY_LOCAL_MACHINE.reg.tmp4242-1"));
}

// A link planted as the lock file is never followed: nothing appears where it points, and
// the write is refused with a sentence; so is a store "folder" that is a file.
TEST_F(RegistryTest, PlantedLockLinkAndFileFolderAreRefusedWithAReason)
{
    std::filesystem::create_directories(folder());
    // The link points at a path that does not exist, so a write that followed it would create
    // something there.
    std::filesystem::create_symlink(temp_.path() + "/elsewhere", folder() + "/registry.lock");
    RegistryStore store;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.WriteDword(kUser, kGameKey, "v", 1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("registry.lock"), std::string::npos);
    // symlink_status sees even a dangling link, so nothing at all was made at the target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp_.path() + "/elsewhere")));

    temp_.WriteText("file", "not a folder");
    // A folder passed to the constructor overrides the environment; here it names a file.
    RegistryStore onFile(temp_.path() + "/file");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(onFile.WriteDword(kUser, kGameKey, "v", 1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is a file, not a folder"), std::string::npos);
    std::string text;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(onFile.ReadString(kUser, kGameKey, "v", text));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/file is no folder"), std::string::npos);
}

TEST(RegistryFolder, ChosenFromTheEnvironment)
{
    // The order of choice is a folder given to the constructor, then a nonempty
    // MIRTH_REGISTRY_DIR, then XDG_CONFIG_HOME when it is absolute, then HOME/.config. Each block
    // below removes one of these choices.
    ScopedEnvironment home("HOME", "/home/someone");
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
        ScopedEnvironment chosen("MIRTH_REGISTRY_DIR", "/chosen");
        EXPECT_EQ(RegistryStore().folder(), "/chosen");
        EXPECT_EQ(RegistryStore("/given").folder(), "/given");
    }
    // An empty MIRTH_REGISTRY_DIR counts as unset.
    ScopedEnvironment chosen("MIRTH_REGISTRY_DIR", "");
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(RegistryStore().folder(), "/cfg/mirth/registry");
    }
    ScopedEnvironment relative("XDG_CONFIG_HOME", "relative");  // ignored, as XDG says
    EXPECT_EQ(RegistryStore().folder(), "/home/someone/.config/mirth/registry");
}

}  // namespace
