#include "game/engine/SkipMoviesSetting.h"

#include "game/base/CLog.h"
#include "game/resources/CKeyValueTable.h"
#include "platform/Files.h"

namespace {
const char kSkipMoviesKey[] = "ムービーの読み飛ばし";
}

int ReadSkipMoviesSetting(const std::string& installFolder)
{
    const std::string folder = installFolder + "sys\\";
    platform::CreateDirectories(folder);
    const std::string path = folder + "setting.ini";

    CKeyValueTable table;
    if (platform::FileExists(path) && table.LoadFile(path.c_str(), nullptr))
        return table.Get(kSkipMoviesKey).compare(0, 2, "ON") == 0 ? 1 : 0;

    table.Set(kSkipMoviesKey, "OFF");
    if (!table.Save(path.c_str())) g_errorLog.Format("%s cannot be written", path.c_str());
    return 0;
}
