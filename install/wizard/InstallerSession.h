// What the installer learns at start: its configuration (packed data or setup.ini), its
// packed files, and whether the product is installed already, which makes it the
// uninstaller.
#pragma once
#include <string>
#include <string_view>

#include "install/data/ConfigSource.h"
#include "install/data/ParseSetupConfig.h"
#include "install/data/SetupConfig.h"
#include "platform/Registry.h"

struct InstallerSession {
    ConfigSource source = ConfigSource::Empty;
    PackedIndex index;
    SetupConfig config;
    std::string installerPath;    // the running program
    std::string installerFolder;  // its folder, where the medium's files are; ends with a backslash
    bool uninstall = false;       // "InstallDir" was found
    std::string installedFolder;  // its value
};

enum SessionResult {
    kSessionReady = 0,
    kSessionDamaged = 1,       // "Setup情報が壊れています。": unreadable, or cut short
    kSessionAuthoring = 2,     // only InstInfo.txt lies beside the installer
    kSessionNotInstalled = 3,  // the uninstaller copy, but its product is not installed
};

// Page pictures from the packed data, else from the installer's folder.
class InstallerPictures : public PagePictureSource {
public:
    InstallerPictures(const PackedIndex* index, std::string folder) : index_(index), folder_(std::move(folder)) {}
    bool Read(const std::string& file, std::vector<uint8_t>& bytes) override;

private:
    const PackedIndex* index_;
    std::string folder_;
};

// Sets `uninstall` and `installedFolder` from the product key's "InstallDir".
void LookUpInstall(InstallerSession& session, const platform::RegistryStore& registry);

// `loadPictures`: the page pictures are decoded (the wizard); a silent run needs none.
// Packed data missing some of its listed files is damaged, except in the uninstaller copy,
// which keeps only the page pictures; that copy only ever removes, so it refuses to run as
// an installer when its product is not installed.
SessionResult OpenInstallerSession(std::string_view installerPath, std::string_view currentFolder,
                                   const platform::RegistryStore& registry, bool loadPictures,
                                   InstallerSession& session);
