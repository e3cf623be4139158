#include "install/wizard/InstallFolderGuard.h"

#include <vector>

#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"

namespace {

// `upper` is `lower` or a folder above it; both resolved engine paths.
bool IsAtOrAbove(const std::string& upper, const std::string& lower)
{
    if (upper == lower)
        return true;
    return lower.size() > upper.size() && lower.compare(0, upper.size(), upper) == 0 && lower[upper.size()] == '\\';
}

// The home folder the environment names and the one the account has; they may differ.
std::vector<std::string> HomeFolders(const platform::ShellFolders& shell)
{
    std::vector<std::string> homes;
    if (!shell.home.empty())
        homes.push_back(shell.home);
    if (!shell.accountHome.empty())
        homes.push_back(shell.accountHome);
    return homes;
}

}  // namespace

std::string ProtectedFolderProblem(std::string_view folder, const platform::ShellFolders& shell, std::string& resolved)
{
    resolved = platform::ResolvedPath(folder);
    // Shown with slashes, as the user wrote it; the text stays Shift-JIS like every message.
    const std::string shown = "'" + platform::ShownPath(folder) + "'";
    if (resolved.empty())
        return "the folder " + shown + " is no absolute folder";
    if (resolved == "\\" || platform::SameObject(resolved, "\\"))
        return "the folder " + shown + " is the root folder";
    for (const std::string& home : HomeFolders(shell)) {
        const std::string realHome = platform::ResolvedPath(home);
        if (!realHome.empty() && (IsAtOrAbove(resolved, realHome) || platform::SameObject(resolved, realHome)))
            return "the folder " + shown + " is the home folder or holds it";
    }
    return {};
}
