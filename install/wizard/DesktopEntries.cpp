/*
 * Turns the configuration's shortcuts into desktop entry files, and reads one back.
 * PlanDesktopEntries checks every name and target and lays out each entry's file path, shown name
 * and program. DesktopEntryText renders an entry with the program quoted for Exec and the install
 * folder in Path. DesktopEntryInstallFolder undoes that Path escaping, so the installer can tell
 * which install wrote an entry it is about to overwrite. Paths going in are engine paths; only the
 * rendered text holds native paths.
 */
#include "install/wizard/DesktopEntries.h"

#include "install/wizard/InstallerTexts.h"
#include "platform/Encoding.h"
#include "platform/Files.h"

const char* const kUninstallerName = "uninstall";

namespace {

// A link name is one file name: no separator, no "." or "..", no control character.
bool IsPlainName(std::string_view name)
{
    // These are rejected before the loop, which would otherwise accept them because they hold no
    // separator.
    if (name.empty() || name == "." || name == "..")
        return false;
    // The loop steps a whole Shift-JIS character at a time and tests only lead bytes, so a 0x5C
    // trail byte inside a double-byte character is not taken for a backslash.
    for (size_t i = 0; i < name.size(); i += platform::SjisCharLengthByPair(name, i)) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '\\' || c == '/' || c < 0x20)
            return false;
    }
    return true;
}

// The Exec key's program, quoted for the desktop entry format: inside double quotes '"',
// '`', '$' and '\' take a backslash, '%' is doubled; then the string value escapes
// backslashes once more.
std::string ExecValue(const std::string& nativePath)
{
    std::string quoted = "\"";
    for (char c : nativePath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // Example: /a b/$x becomes "/a b/\$x" after the first pass and "/a b/\\$x" after this second
    // one.
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

// A string value of the format: backslash, newline, tab and return escaped.
std::string StringValue(const std::string& text)
{
    // Only these four characters are escaped; DesktopEntryInstallFolder reverses them and also
    // accepts \s for a space.
    std::string value;
    for (char c : text) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value += c;
        }
    }
    return value;
}

}  // namespace

std::string MenuFolder(const SetupConfig& config, const platform::ShellFolders& shell)
{
    // When no folder is configured, the entries go straight into the applications folder.
    if (config.startMenuFolder.empty())
        return shell.applications;
    // PlanDesktopEntries treats this empty result as the signal to refuse the menu.
    if (!platform::IsConfinedRelativePath(config.startMenuFolder))
        return {};
    return shell.applications + "\\" + config.startMenuFolder;
}

std::vector<DesktopEntryFile> PlanDesktopEntries(const SetupConfig& config, const platform::ShellFolders& shell,
                                                 std::string_view installFolder, bool desktop, bool menu,
                                                 std::vector<std::string>& refused)
{
    std::vector<DesktopEntryFile> entries;
    const std::string folder(installFolder);
    // Each link is checked on its own: a refused one is named in refused and skipped, and the rest
    // are still planned. Example: name Play and target bin\game, with menu folder M and install
    // folder I, give M\Play.desktop running I\bin\game.
    auto add = [&](const std::string& linkFolder, const SetupShortcut& link) {
        if (!IsPlainName(link.name) || !platform::IsConfinedRelativePath(link.target)) {
            refused.push_back(link.name);
            return;
        }
        entries.push_back({linkFolder + "\\" + link.name + ".desktop", link.name, folder + "\\" + link.target});
    };
    if (menu) {
        const std::string menuFolder = MenuFolder(config, shell);
        // A menu folder that would leave the applications folder refuses the whole menu, including
        // the uninstaller entry, and names the configured folder.
        if (menuFolder.empty()) {
            refused.push_back(config.startMenuFolder);
        } else {
            for (const SetupShortcut& link : config.startMenuShortcuts)
                add(menuFolder, link);
            // The uninstaller's entry comes last in the menu and passes the same name and target
            // checks as the configured ones.
            add(menuFolder, {kUninstallerName, kUninstallLinkName});
        }
    }
    // Desktop entries are added after the menu's, which gives the menu-first order.
    if (desktop)
        for (const SetupShortcut& link : config.desktopShortcuts)
            add(shell.desktop, link);
    return entries;
}

std::string DesktopEntryText(const DesktopEntryFile& entry, std::string_view installFolder)
{
    // Name is converted from Shift-JIS to UTF-8. Exec and Path use native paths, and Path holds
    // the folder that DesktopEntryInstallFolder later reads back.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + StringValue(platform::SjisToUtf8Lossless(entry.name)) + "\n"
           "Exec=" + ExecValue(platform::NativePath(entry.program)) + "\n"
           "Path=" + StringValue(platform::NativePath(installFolder)) + "\n"
           "Terminal=false\n";
}

std::string DesktopEntryInstallFolder(std::string_view text)
{
    constexpr std::string_view key = "Path=";
    // Lines are split at '\n'. A last line without one still counts, and only the first line
    // starting with Path= is used.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, key.size()) != key)
            continue;
        std::string native;
        for (size_t i = key.size(); i < line.size(); ++i) {
            // A backslash at the very end of the line has nothing to escape and is kept as it is.
            if (line[i] != '\\' || i + 1 == line.size()) {
                native += line[i];
                continue;
            }
            // Example: Path=/opt/My\sGame\\x gives /opt/My Game\x; any other escaped character
            // stands for itself.
            switch (line[++i]) {
            case 'n': native += '\n'; break;
            case 't': native += '\t'; break;
            case 'r': native += '\r'; break;
            case 's': native += ' '; break;
            default: native += line[i]; break;
            }
        }
        // Only an absolute folder is one an install of this installer's wrote.
        return native.empty() || native.front() != '/' ? std::string {} : platform::EnginePath(native);
    }
    // Text with no Path line at all also gives an empty folder.
    return {};
}
