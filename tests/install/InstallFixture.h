// A sandbox for install and removal runs: home, XDG folders, registry, system folders and
// lock folder all inside one temporary folder, a medium folder holding an installer and the
// files to install, and a session made from a configuration text.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "install/data/ParseSetupConfig.h"
#include "install/wizard/InstallerSession.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

class InstallSandbox {
public:
    InstallSandbox()
    {
        for (const char* folder : {"home/.config", "data", "registry", "system", "run", "medium"})
            std::filesystem::create_directories(root_.Native(folder));
        ::chmod(root_.Native("run").c_str(), 0700);
    }

    const TempFolder& root() const { return root_; }
    std::filesystem::path Native(const std::string& name) const { return root_.Native(name); }
    // Engine form of a path inside the sandbox.
    std::string Engine(const std::string& name) const { return root_.Engine(name); }

    // A session as an installer started from the medium with a setup.ini would have; the
    // product counts as installed when the registry says so.
    InstallerSession Session(const std::string& configText) const
    {
        root_.WriteText("medium/setup", "installer image");
        InstallerSession session;
        session.source = ConfigSource::SetupIni;
        session.installerPath = Engine("medium/setup");
        session.installerFolder = Engine("medium") + "\\";
        EXPECT_EQ(ParseSetupConfig(configText, session.config, nullptr).result, kSetupParsed);
        LookUpInstall(session, registry_);
        return session;
    }

    platform::RegistryStore& registry() { return registry_; }

private:
    TempFolder root_;
    ScopedEnvironment home_ {"HOME", root_.Native("home").string()};
    ScopedEnvironment config_ {"XDG_CONFIG_HOME", root_.Native("home/.config").string()};
    ScopedEnvironment data_ {"XDG_DATA_HOME", root_.Native("data").string()};
    ScopedEnvironment runtime_ {"XDG_RUNTIME_DIR", root_.Native("run").string()};
    ScopedEnvironment registryDir_ {"MIRTH_REGISTRY_DIR", root_.Native("registry").string()};
    ScopedEnvironment system_ {"MIRTH_SYSTEM_ROOT", root_.Native("system").string()};
    platform::RegistryStore registry_;
};

// A product with two files, a folder, shortcuts and free registry values.
inline const std::string kProductConfig =
    "[TITLE]\r\nProduct\r\n"
    "[FILES]\r\n0,0,game,\r\n0,0,data,\r\n0,1,extra.txt,docs\\extra.txt\r\n\r\n"
    "[DISC_NAME]\r\nDisc 1\r\nDisc 2\r\n\r\n"
    "[INSTALL_DIR]\r\nProduct\r\n"
    "[INSTALL_SIZE]\r\n1000\r\n"
    "[REG_HOME]\r\nMaker\\Product\r\n"
    "[SHORT_CUT]\r\ngame,Play\r\n\r\n"
    "[START_MENU_FOLDER]\r\nMaker\\Product\r\n"
    "[START_MENU_ICON]\r\ngame,Play\r\n\r\n"
    "[UNINST_OPTION_PUT]\r\nON\r\n"
    "[WRITE_REG_HOME]\r\nHKEY_CURRENT_USER\r\n"
    "[WRITE_REG_KEY]\r\nSoftware\\Maker\\Product\r\n"
    "[WRITE_REG_DATA]\r\nSTR,INSTALL_PATH,%INSTALL_DIR%\\\r\nINT,INSTALL_TYPE,1\r\n";
