#include <unistd.h>

#include <climits>
#include <string>

#include "platform/Files.h"

namespace platform {

namespace {

std::string NativeExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length <= 0 ? std::string {} : std::string(buffer, static_cast<size_t>(length));
}

}  // namespace

std::string ExecutablePath()
{
    const std::string native = NativeExecutablePath();
    return native.empty() ? std::string {} : EnginePath(native);
}

// The folder is cut from the native path: a Shift-JIS character may end in a backslash byte.
std::string ExecutableFolder()
{
    std::string native = NativeExecutablePath();
    if (native.empty()) return CurrentDirectory();
    native.resize(native.rfind('/') + 1);
    return EnginePath(native);
}

}  // namespace platform
