#include "game/engine/CommandLine.h"

int CommandLineUsesDib(std::string_view commandLine)
{
    // "/USESYSTEM" and "-USESYSTEM" were looked for too and never used; they are not.
    bool found = commandLine.find("/USEDIB") != std::string_view::npos ||
                 commandLine.find("-USEDIB") != std::string_view::npos;
    return found ? 1 : 0;
}
