// The list of files and folders an install created, kept in the install folder beside the
// uninstaller. The uninstaller removes a folder only when it holds both, and takes from
// the list what the install made.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct InstallRecord {
    std::vector<std::string> files;    // relative to the install folder
    std::vector<std::string> folders;  // relative, parents before what they hold
};

extern const char* const kInstallRecordName;  // "install.rec"

// Written atomically as "F <name>" and "D <name>" lines after a first line naming the format.
bool WriteInstallRecord(std::string_view installFolder, const InstallRecord& record);
// False when the file is missing, damaged, or names anything outside the folder; `record`
// is then left as it was.
bool ReadInstallRecord(std::string_view installFolder, InstallRecord& record);
// The same for the file's text.
bool ParseInstallRecord(std::string_view text, InstallRecord& record);
