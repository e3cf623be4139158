// A folder opened once and then entered only downwards. Every component below it is opened
// relative to its parent with links refused, so a link planted anywhere inside (by a user,
// a tampered record or a race) never leads out, and no other file system is entered. This
// is how the installer writes into and removes from an install folder.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderWalk.h"

namespace platform {

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the folder at `enginePath` (absolute); false when it is missing, no folder, or
    // its last component is a link.
    bool Open(std::string_view enginePath);
    bool IsOpen() const { return fd_ >= 0; }

    // Relative paths below are engine paths (either separator). Paths deeper than
    // kMaxDepth components, or with "." or ".." components, are refused.
    static constexpr int kMaxDepth = 64;

    // What lies at `relative`; a link anywhere along it, or a folder of another file
    // system, reads as Other.
    PathKind Kind(std::string_view relative) const;
    // The entries of a folder but "." and "..", in name order; links and folders of other
    // file systems are Other.
    bool List(std::string_view relative, std::vector<FolderEntry>& out) const;
    // Removes a file, link or special file itself; never a folder. False when nothing was
    // removed.
    bool RemoveFile(std::string_view relative) const;
    // Removes an empty folder; false when it holds anything or is no folder.
    bool RemoveEmptyFolder(std::string_view relative) const;
    // Creates the folder and its missing parents in one pass, through real folders only;
    // `created` gets the relative paths it made, parents first. False at a link, a file in
    // the way, or a failure, with what was made so far in `created`.
    bool CreateFolders(std::string_view relative, std::vector<std::string>& created) const;

private:
    // The folder holding the last component of `relative`, opened component by component;
    // -1 when a component is missing, a link, no folder or on another file system.
    // `leaf` gets the last component (native).
    int OpenParent(std::string_view relative, std::string& leaf) const;

    int fd_ = -1;
    uint64_t device_ = 0;
};

}  // namespace platform
