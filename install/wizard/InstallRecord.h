// The list of files and folders an install created, kept in the install folder beside the
// uninstaller. The uninstaller removes a folder only when it holds both, and takes from
// the list what the install made, shortcuts included: another install of the same product
// may own entries of the same name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct InstallRecord {
    std::vector<std::string> files;    // relative to the install folder
    std::vector<std::string> folders;  // relative, parents before what they hold
    std::vector<std::string> shortcuts;    // desktop and menu entry files written, absolute
    // Menu folders made, and those made by the install whose menu entries this one rewrote;
    // absolute.
    std::vector<std::string> menuFolders;
};

extern const char* const kInstallRecordName;  // "install.rec"

// Written atomically as "F <name>", "D <name>", "S <path>" and "M <path>" lines after a first
// line naming the format. A record without "S" and "M" lines names no shortcuts.
bool WriteInstallRecord(std::string_view installFolder, const InstallRecord& record);
// False when the file is missing, damaged, or names a file or folder outside the install
// folder or a path that is not absolute where one is due; `record` is then left as it was.
bool ReadInstallRecord(std::string_view installFolder, InstallRecord& record);
// The same for the file's text.
bool ParseInstallRecord(std::string_view text, InstallRecord& record);
