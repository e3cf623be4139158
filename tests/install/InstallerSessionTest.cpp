#include "install/wizard/InstallerSession.h"

#include <gtest/gtest.h>

#include "install/data/TextBlock.h"
#include "tests/install/ElfFixture.h"
#include "tests/install/InstallFixture.h"

namespace {

constexpr const char* kConfig = "[TITLE]\r\nT\r\n[REG_HOME]\r\nMaker\\T\r\n[PAGE1_BG]\r\n0,0,pic.bmp\r\n"
                                "[FILES]\r\n0,0,file,\r\n\r\n";

// An installer image named `name` in the sandbox's medium folder, with packed data listing
// a page picture and one installed file, `entries` of which are present.
std::string WritePackedInstaller(InstallSandbox& sandbox, const std::string& name, size_t entries)
{
    std::vector<uint8_t> file = ElfImage();
    file.insert(file.end(), {1, 1, 1});  // fully packed, with files, one picture
    for (const auto& block : {MakeTextBlock(3, kConfig), MakeTextBlock(4, "pic.bmp\r\nfile\r\n")})
        file.insert(file.end(), block.begin(), block.end());
    for (size_t i = 0; i < entries; ++i)
        file.insert(file.end(), {2, 0, 0, 0, 'x', 'y'});
    sandbox.root().Write("medium/" + name, file);
    return sandbox.Engine("medium/" + name);
}

SessionResult Open(InstallSandbox& sandbox, const std::string& installer)
{
    InstallerSession session;
    return OpenInstallerSession(installer, sandbox.Engine("medium") + "\\", sandbox.registry(), false, session);
}

// An installer cut short is damaged, whatever it still holds; the uninstaller copy keeps
// only the page pictures by design.
TEST(InstallerSession, CutPackedDataIsDamagedButInTheUninstallerCopy)
{
    InstallSandbox sandbox;
    EXPECT_EQ(Open(sandbox, WritePackedInstaller(sandbox, "setup", 2)), kSessionReady);
    EXPECT_EQ(Open(sandbox, WritePackedInstaller(sandbox, "setup", 1)), kSessionDamaged);
    EXPECT_EQ(Open(sandbox, WritePackedInstaller(sandbox, "setup", 0)), kSessionDamaged);
    sandbox.registry().WriteString(platform::RegistryRoot::LocalMachine, "software\\Maker\\T", "InstallDir", "\\x");
    EXPECT_EQ(Open(sandbox, WritePackedInstaller(sandbox, "uninstall", 1)), kSessionReady);
    EXPECT_EQ(Open(sandbox, WritePackedInstaller(sandbox, "uninstall", 0)), kSessionDamaged);
}

// The uninstaller copy only ever removes: with its product not installed it does nothing.
TEST(InstallerSession, UninstallerCopyOfAProductNotInstalledRefusesToRun)
{
    InstallSandbox sandbox;
    EXPECT_EQ(Open(sandbox, WritePackedInstaller(sandbox, "uninstall", 1)), kSessionNotInstalled);
    EXPECT_EQ(Open(sandbox, WritePackedInstaller(sandbox, "uninstall", 2)), kSessionNotInstalled);
    EXPECT_EQ(Open(sandbox, WritePackedInstaller(sandbox, "setup", 2)), kSessionReady);
}

}  // namespace
