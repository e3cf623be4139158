/*
 * Opens the installer's session by picking the configuration source, rejecting damaged or
 * cut-short packed data, and parsing the configuration with an optional picture source. It then
 * reads the product's "InstallDir" to choose between installing and uninstalling.
 * InstallerPictures serves page pictures from the packed index when an entry of that name exists,
 * and from a folder otherwise; both reads get the 64 MiB bound.
 */
#include "install/wizard/InstallerSession.h"

#include "install/data/SetupRegistry.h"
#include "install/data/compManager.h"
#include "install/wizard/DesktopEntries.h"
#include "install/wizard/EnginePathParts.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"

namespace {

constexpr size_t kMaxPictureFile = size_t{64} << 20;

std::string FolderOf(std::string_view path)
{
    return ParentPath(path) + "\\";
}

bool IsUninstallerCopy(std::string_view installerPath)
{
    // The name after the parent path and one separator is compared case-sensitively with
    // kUninstallerName.
    return installerPath.substr(ParentPath(installerPath).size() + 1) == kUninstallerName;
}

// Entries listed but not present; the uninstaller copy lacks the installed files by design.
bool IsCutShort(const PackedIndex& index, bool uninstallerCopy)
{
    if (index.offsets.size() >= index.names.size())
        return false;
    // Fewer offsets than names means listed entries are absent. Only the uninstaller copy of a
    // full pack holding exactly its pictures passes, e.g. 12 names, 3 pictures and 3 offsets.
    return !(uninstallerCopy && index.fullPack == 1 && index.offsets.size() == index.pictureCount);
}

}  // namespace

bool InstallerPictures::Read(const std::string& file, std::vector<uint8_t>& bytes)
{
    if (index_) {
        // A packed entry that is found decides the result, so a failed read or expansion is not
        // retried from the folder.
        if (const auto entry = FindPackedEntry(*index_, file)) {
            std::vector<uint8_t> packed;
            return ReadPackedEntry(*index_, *entry, packed) &&
                   compManager::Expand(packed.data(), packed.size(), bytes, kMaxPictureFile) == compManager::kOk;
        }
    }
    return platform::GetConfinedPathKind(folder_, file) == platform::PathKind::File &&
           platform::ReadWholeFile(folder_ + file, bytes, kMaxPictureFile);
}

SessionResult OpenInstallerSession(std::string_view installerPath, std::string_view currentFolder,
                                   const platform::RegistryStore& registry, bool loadPictures,
                                   InstallerSession& session)
{
    StartConfig start = ChooseConfigSource(installerPath, currentFolder);
    if (start.damaged)
        return kSessionDamaged;
    if (start.source == ConfigSource::Authoring)
        return kSessionAuthoring;
    const bool uninstallerCopy = IsUninstallerCopy(installerPath);
    if (start.source == ConfigSource::Packed && IsCutShort(start.index, uninstallerCopy))
        return kSessionDamaged;
    session.source = start.source;
    session.index = std::move(start.index);
    session.installerPath = std::string(installerPath);
    // The medium's files lie beside the installer.
    session.installerFolder = FolderOf(installerPath);
    // Points at session.index, which now owns the moved index; start.index is no longer usable.
    const PackedIndex* index = start.source == ConfigSource::Packed ? &session.index : nullptr;
    // Pictures outside the packed data come from the current folder, not the installer's folder.
    InstallerPictures pictures(index, std::string(currentFolder));
    if (ParseSetupConfig(start.text, session.config, loadPictures ? &pictures : nullptr).result != kSetupParsed)
        return kSessionDamaged;
    LookUpInstall(session, registry);
    // An uninstaller copy without a recorded install cannot run; any other start is ready, and
    // `uninstall` tells which way it runs.
    return uninstallerCopy && !session.uninstall ? kSessionNotInstalled : kSessionReady;
}

void LookUpInstall(InstallerSession& session, const platform::RegistryStore& registry)
{
    const std::string key = ProductRegistryKey(session.config);
    // An empty product key leaves `uninstall` false without reading the registry.
    session.uninstall = !key.empty() && registry.ReadString(platform::RegistryRoot::LocalMachine, key, "InstallDir",
                                                            session.installedFolder);
}
