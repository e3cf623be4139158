#include "install/wizard/GameDataFiles.h"

#include <cctype>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// "File<N>.sav", or the name of a file written in its place and kept aside or left by an
// interrupted write ("File<N>.sav.tmp…").
bool IsSaveFile(std::string_view name)
{
    if (!StartsWith(name, "File"))
        return false;
    size_t digits = 4;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])))
        ++digits;
    return digits > 4 && StartsWith(name.substr(digits), ".sav");
}

}  // namespace

bool IsGameDataFile(std::string_view folder, std::string_view name)
{
    if (folder.empty())
        return name == "errorlog.txt";
    if (folder == "save")
        return IsSaveFile(name);
    if (folder == "sys")
        return StartsWith(name, "system.dat") || StartsWith(name, "kidoku.dat") || StartsWith(name, "setting.ini");
    return false;
}
