/*
 * Saves and loads the install record: one line per file, folder, shortcut and menu folder, behind
 * a fixed header line. Writing goes through an atomic file write and reading caps the file size.
 * Parsing fills a separate record and copies it over the caller's only when every line is well
 * formed and each path passes its confinement check.
 */
#include "install/wizard/InstallRecord.h"

#include <cstdint>

#include "install/data/ParseSetupConfig.h"
#include "platform/Files.h"

const char* const kInstallRecordName = "install.rec";

namespace {

constexpr std::string_view kHeader = "MIRTH INSTALL RECORD 1";
// This is a 16 MiB cap on reading the record file.
constexpr size_t kMaxRecordSize = size_t{16} << 20;

std::string RecordPath(std::string_view installFolder)
{
    return std::string(installFolder) + "\\" + kInstallRecordName;
}

// An absolute engine path without "..": the shortcuts and menu folders lie outside the
// install folder.
bool IsPlainAbsolutePath(std::string_view path)
{
    // Example: "\a\b" passes because its remainder "a\b" is confined. "\" alone is too short, and
    // "a\b" lacks the leading backslash.
    return path.size() > 1 && path.front() == '\\' && platform::IsConfinedRelativePath(path.substr(1));
}

}  // namespace

bool WriteInstallRecord(std::string_view installFolder, const InstallRecord& record)
{
    // The header is written first, since parsing rejects a record whose first line is anything
    // else.
    std::string text = std::string(kHeader) + "\r\n";
    for (const std::string& file : record.files)
        text += "F " + file + "\r\n";
    for (const std::string& folder : record.folders)
        text += "D " + folder + "\r\n";
    for (const std::string& shortcut : record.shortcuts)
        text += "S " + shortcut + "\r\n";
    for (const std::string& folder : record.menuFolders)
        text += "M " + folder + "\r\n";
    return platform::WriteFileAtomic(RecordPath(installFolder), text.data(), text.size());
}

bool ReadInstallRecord(std::string_view installFolder, InstallRecord& record)
{
    std::vector<uint8_t> bytes;
    // A missing or oversized file fails here, before any parsing.
    if (!platform::ReadWholeFile(RecordPath(installFolder), bytes, kMaxRecordSize))
        return false;
    return ParseInstallRecord({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, record);
}

bool ParseInstallRecord(std::string_view text, InstallRecord& record)
{
    const std::vector<std::string_view> lines = SplitConfigLines(text);
    if (lines.empty() || lines[0] != kHeader)
        return false;
    // Lines are parsed into a local record, so a failing line leaves the caller's record as it
    // was.
    InstallRecord parsed;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Empty lines, such as one after the final line break, are skipped.
        if (line.empty())
            continue;
        // Each line needs a one-letter kind, a space and a name of at least one character;
        // anything else rejects the whole record.
        if (line.size() < 3 || line[1] != ' ')
            return false;
        const std::string_view name = line.substr(2);
        std::vector<std::string>* list = nullptr;
        switch (line[0]) {
        case 'F': list = &parsed.files; break;
        case 'D': list = &parsed.folders; break;
        case 'S': list = &parsed.shortcuts; break;
        case 'M': list = &parsed.menuFolders; break;
        default: return false;
        }
        // Shortcuts and menu folders must be absolute paths, while files and folders must stay
        // inside the install folder.
        const bool absolute = line[0] == 'S' || line[0] == 'M';
        if (!(absolute ? IsPlainAbsolutePath(name) : platform::IsConfinedRelativePath(name)))
            return false;
        list->emplace_back(name);
    }
    record = std::move(parsed);
    return true;
}
