/*
 * Turns a script's movie name into a path under the installation's Movie folder. Names rejected by
 * the platform's path check are logged and give an empty string.
 */
#include "game/sound/MovieFilePath.h"

#include "game/base/CLog.h"
#include "platform/Files.h"

std::string MovieFilePath(const std::string& installFolder, std::string_view name)
{
    if (!platform::IsConfinedRelativePath(name)) {
        g_errorLog.Format("MoviePlay: refused the name %.*s", static_cast<int>(name.size()), name.data());
        return {};
    }
    return installFolder + "Movie\\" + std::string(name);
}
