/*
 * Deletes leftover temporaries of interrupted atomic writes in one folder. These are entries whose
 * names IsTempName recognises, whose target name the caller's predicate accepts, and which are
 * regular files rather than links or folders. It returns how many were unlinked, and 0 when the
 * folder cannot be opened.
 */
#include "platform/InterruptedWrites.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/core/NativeFiles.h"

namespace platform {

int RemoveInterruptedWrites(std::string_view folder, const std::function<bool(std::string_view name)>& isTarget)
{
    const std::string native = NativePath(folder);
    DIR* dir = ::opendir(native.c_str());
    if (!dir)
        return 0;
    // Paths are collected first and unlinked only after closedir, so the folder is not altered
    // while readdir walks it.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        std::string_view target;
        if (!native::IsTempName(name, target) || !isTarget(target))
            continue;
        const std::string path = native + "/" + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            stale.push_back(path);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& path : stale)
        removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
    return removed;
}

}  // namespace platform
