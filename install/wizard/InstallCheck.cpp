/*
 * Prepares a trial install run straight from an authoring folder. OpenInstallCheckSession reads
 * and parses the configuration text from that folder into the session. AddInstallCheckFiles then
 * appends the uninstall pages' pictures and animations and the configuration file itself to the
 * file list, so the installed uninstaller can show its pages. The install lookup runs last, on the
 * extended configuration.
 */
#include "install/wizard/InstallCheck.h"

#include "install/data/TextBlock.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"

namespace {

// This is the zero-based index of the first uninstall page; the loop runs from it to the last
// page.
constexpr int kFirstUninstallPage = 6;

// The file name after the last separator.
std::string_view FileName(std::string_view path)
{
    size_t start = 0;
    for (size_t i = 0; i < path.size(); i += platform::SjisCharLengthByPair(path, i))
        if (path[i] == '\\' || path[i] == '/')
            start = i + 1;
    return path.substr(start);
}

void AddUnlessListed(SetupConfig& config, const std::string& file)
{
    // Entries are matched by file name alone, ignoring ASCII case, so a listed file of the same
    // name in any subfolder keeps this one out.
    for (const SetupFileEntry& entry : config.files)
        if (platform::EqualsIgnoreAsciiCase(FileName(entry.source), FileName(file)))
            return;
    config.files.push_back({0, 0, file, file});
}

}  // namespace

void AddInstallCheckFiles(SetupConfig& config)
{
    for (int page = kFirstUninstallPage; page < kSetupPageCount; ++page) {
        if (const auto slot = config.pages[page].pictureSlot)
            AddUnlessListed(config, config.pictureSlots[*slot].file);
        if (const auto slot = config.pages[page].animationSlot)
            AddUnlessListed(config, config.animationSlots[*slot].file);
    }
    AddUnlessListed(config, "InstInfo.txt");
}

SessionResult OpenInstallCheckSession(std::string_view installerPath, std::string_view folder,
                                      const platform::RegistryStore& registry, InstallerSession& session)
{
    std::vector<uint8_t> text;
    // The read is capped one byte below the text block limit. A missing, unreadable or oversized
    // file reports the session as damaged.
    if (!platform::ReadWholeFile(std::string(folder) + "InstInfo.txt", text, kMaxTextBlockLength - 1))
        return kSessionDamaged;
    session.source = ConfigSource::Authoring;
    session.installerPath = std::string(installerPath);
    // This is set before parsing because the picture loader resolves pictures against this folder.
    session.installerFolder = std::string(folder);
    InstallerPictures pictures(nullptr, session.installerFolder);
    if (ParseSetupConfig({reinterpret_cast<const char*>(text.data()), text.size()}, session.config, &pictures).result !=
        kSetupParsed)
        return kSessionDamaged;
    // This runs only after a successful parse, so a configuration that failed to parse never gets
    // these entries.
    AddInstallCheckFiles(session.config);
    LookUpInstall(session, registry);
    return kSessionReady;
}
