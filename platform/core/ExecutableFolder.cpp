#include <unistd.h>

#include <climits>
#include <string>

#include "platform/Files.h"

namespace platform {

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return CurrentDirectory();
    std::string native(buffer, static_cast<size_t>(length));
    native.resize(native.rfind('/') + 1);
    return EnginePath(native);
}

}  // namespace platform
