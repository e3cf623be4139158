#include "game/engine/SkipMoviesSetting.h"

#include <string_view>

#include "game/base/CLog.h"
#include "game/resources/CKeyValueTable.h"
#include "platform/Files.h"

namespace {
// The setting's key in a file the player keeps: its bytes must not depend on the
// compiler's execution character set. Ten Shift-JIS characters, "ム" being 83 80;
// as UTF-8 the same text would take 30 bytes.
constexpr std::string_view kSkipMoviesKey = "\x83\x80\x81\x5b\x83\x72\x81\x5b\x82\xcc\x93\xc7\x82\xdd\x94\xf2\x82\xce\x82\xb5";  // "ムービーの読み飛ばし"
static_assert(kSkipMoviesKey.size() == 20 && kSkipMoviesKey.substr(0, 2) == "\x83\x80");
}

int ReadSkipMoviesSetting(const std::string& installFolder)
{
    const std::string folder = installFolder + "sys\\";
    platform::CreateDirectories(folder);
    const std::string path = folder + "setting.ini";

    CKeyValueTable table;
    if (platform::FileExists(path) && table.LoadFile(path.c_str(), nullptr))
        return table.Get(std::string(kSkipMoviesKey)).compare(0, 2, "ON") == 0 ? 1 : 0;

    table.Set(std::string(kSkipMoviesKey), "OFF");
    if (!table.Save(path.c_str())) g_errorLog.Format("%s cannot be written", platform::ShownPath(path).c_str());
    return 0;
}
