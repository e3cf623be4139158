#include "game/engine/CommandLine.h"

#include <string>

int CommandLineUsesDib(std::string_view commandLine)
{
    // "/USESYSTEM" and "-USESYSTEM" were looked for too and never used; they are not.
    bool found = commandLine.find("/USEDIB") != std::string_view::npos ||
                 commandLine.find("-USEDIB") != std::string_view::npos;
    return found ? 1 : 0;
}

int ParseDisplayFormat(std::string_view text)
{
    for (int code : {555, 565, 888, 8888})
        if (text == std::to_string(code)) return code;
    return -1;
}
