// The desktop shell the installer works with: where programs and shortcuts go, free space,
// write access, opening documents and starting programs. Paths are engine paths; folders
// are returned without a trailing backslash.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct ShellFolders {
    std::string home;
    std::string accountHome;   // the account's own home folder, which $HOME may not name
    std::string programFiles;  // ~/.local/share ($XDG_DATA_HOME); /opt for root
    std::string desktop;       // the XDG desktop folder
    std::string applications;  // menu entries: <data home>/applications; /usr/share/applications for root
};

// From $HOME and the XDG variables (and user-dirs.dirs for the desktop) of this process;
// for root the system folders lie under $MIRTH_SYSTEM_ROOT when it is set.
ShellFolders GetShellFolders();

// Bytes available to the user on the file system of `folder`, or of its nearest existing
// parent; false when none exists.
bool FreeBytesFor(std::string_view folder, uint64_t& bytes);

// Whether the user may create `folder`: its nearest existing parent is a folder the user
// can write into.
bool CanCreateIn(std::string_view folder);

// Why `folder` cannot be created or written, for a message that says what happened.
enum class CreateProblem {
    None,
    NotAFolder,  // a file (or something else) lies at it or above it
    ReadOnly,    // its nearest existing folder lies on a read-only file system
    NoRights,    // the user may not write there
};
CreateProblem ProblemCreating(std::string_view folder);

// Opens a document with the desktop's default program (xdg-open), never through a shell.
bool OpenDocument(std::string_view path);

// Starts `program` with no arguments in `folder`, never through a shell.
bool StartProgram(std::string_view program, std::string_view folder);

// Whether the standard error stream is a terminal someone reads.
bool StandardErrorIsTerminal();

}  // namespace platform
