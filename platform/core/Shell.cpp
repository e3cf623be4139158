/*
 * Finds the user's standard folders from the environment, the XDG user-dirs file and the account
 * entry. It judges a target folder by its nearest existing ancestor, so an install folder not yet
 * made can still be measured for free space and write rights. Documents open through xdg-open, and
 * programs start with posix_spawn without waiting for the child. Paths arrive and leave in engine
 * form, converted with NativePath and EnginePath.
 */
#include "platform/Shell.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Files.h"
#include "platform/core/NativeFiles.h"

extern char** environ;

namespace platform {

namespace {

// Only an absolute value counts: an unset, empty or relative variable gives "", which callers
// treat as unset and replace with their own default.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value == '/' ? std::string(value) : std::string {};
}

// A lone "/" is kept so the root stays a path: "/home/u//" becomes "/home/u", and "/" stays "/".
std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// XDG_DESKTOP_DIR from user-dirs.dirs: "$HOME/Desktop" or an absolute path, in quotes.
std::string DesktopFromUserDirs(const std::string& configHome, const std::string& home)
{
    // A missing file gives "" and the caller falls back to $HOME/Desktop; the first line that
    // starts exactly with the key decides, even when its value is then rejected.
    std::vector<uint8_t> bytes;
    if (!native::ReadFile(configHome + "/user-dirs.dirs", bytes, 64 * 1024))
        return {};
    const std::string text(bytes.begin(), bytes.end());
    static const std::string kKey = "XDG_DESKTOP_DIR=\"";
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.compare(0, kKey.size(), kKey) != 0)
            continue;
        const size_t close = line.find('"', kKey.size());
        if (close == std::string::npos)
            return {};
        std::string value = line.substr(kKey.size(), close - kKey.size());
        // Only a leading $HOME is expanded: with home "/home/u", "$HOME/Desktop" gives
        // "/home/u/Desktop"; any other variable stays literal and fails the check for a leading
        // '/'.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        // The entries written there are recorded for their removal, which takes only plain
        // absolute paths: one that climbs or holds control characters is no desktop here.
        const bool plain = value.size() > 1 && value[0] == '/' &&
                           IsConfinedRelativePath(EnginePath(value.substr(1))) &&
                           std::none_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        return plain ? value : std::string {};
    }
    return {};
}

// The nearest existing folder at or above `path` (native).
std::string NearestExisting(std::string path)
{
    // Climbs one component at a time: for "/home/u/new/sub" with only "/home/u" present, "sub" and
    // "new" fail stat and "/home/u" is returned. An existing non-folder on the way, or a relative
    // path that runs out of slashes, gives "".
    while (!path.empty()) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0)
            return S_ISDIR(info.st_mode) ? path : std::string {};
        const size_t slash = path.find_last_of('/');
        if (slash == std::string::npos)
            return {};
        path = slash == 0 ? "/" : path.substr(0, slash);
        if (path == "/")
            return ::stat("/", &info) == 0 ? path : std::string {};
    }
    return {};
}

bool Spawn(const std::vector<std::string>& args, const std::string& folder, bool searchPath)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp searches PATH for argv[0], while posix_spawn needs a path; the result only
    // tells whether the child was started, not how it ends.
    const int status = searchPath ? ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ)
                                  : ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0;
}

}  // namespace

ShellFolders GetShellFolders()
{
    const std::string home = WithoutTrailingSlash(Variable("HOME"));
    std::string dataHome = Variable("XDG_DATA_HOME");
    if (dataHome.empty())
        dataHome = home + "/.local/share";
    std::string configHome = Variable("XDG_CONFIG_HOME");
    if (configHome.empty())
        configHome = home + "/.config";
    std::string desktop = DesktopFromUserDirs(configHome, home);
    if (desktop.empty())
        desktop = home + "/Desktop";
    const bool root = ::geteuid() == 0;
    // The system folders may be staged elsewhere, as packaging does with DESTDIR.
    const std::string system = WithoutTrailingSlash(Variable("MIRTH_SYSTEM_ROOT"));
    ShellFolders folders;
    folders.home = EnginePath(home);
    // The account's home is kept apart from $HOME and is filled only when the password entry gives
    // an absolute path.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && account->pw_dir[0] == '/')
        folders.accountHome = EnginePath(WithoutTrailingSlash(account->pw_dir));
    // As root, the program and menu folders are system-wide under the optional MIRTH_SYSTEM_ROOT
    // prefix; otherwise they sit in the user's data home.
    folders.programFiles = EnginePath(root ? system + "/opt" : WithoutTrailingSlash(dataHome));
    folders.desktop = EnginePath(WithoutTrailingSlash(desktop));
    folders.applications =
        EnginePath(root ? system + "/usr/share/applications" : WithoutTrailingSlash(dataHome) + "/applications");
    return folders;
}

bool FreeBytesFor(std::string_view folder, uint64_t& bytes)
{
    const std::string existing = NearestExisting(WithoutTrailingSlash(NativePath(folder)));
    struct statvfs info {};
    if (existing.empty() || ::statvfs(existing.c_str(), &info) != 0)
        return false;
    // Blocks free to unprivileged users, multiplied by the fragment size, which is the unit
    // statvfs counts them in.
    bytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    return true;
}

bool CanCreateIn(std::string_view folder)
{
    return ProblemCreating(folder) == CreateProblem::None;
}

CreateProblem ProblemCreating(std::string_view folder)
{
    const std::string existing = NearestExisting(WithoutTrailingSlash(NativePath(folder)));
    if (existing.empty())
        return CreateProblem::NotAFolder;
    // Making an entry needs both write and search rights on the folder.
    if (::access(existing.c_str(), W_OK | X_OK) == 0)
        return CreateProblem::None;
    struct statvfs info {};
    // errno is read before statvfs can overwrite it; a read-only mount is caught either way.
    if (errno == EROFS || (::statvfs(existing.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY)))
        return CreateProblem::ReadOnly;
    return CreateProblem::NoRights;
}

bool OpenDocument(std::string_view path)
{
    return Spawn({"xdg-open", NativePath(path)}, {}, true);
}

bool StartProgram(std::string_view program, std::string_view folder)
{
    return Spawn({NativePath(program)}, NativePath(folder), false);
}

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace platform
