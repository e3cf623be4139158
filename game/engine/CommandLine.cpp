#include "game/engine/CommandLine.h"

#include <string>

#include "platform/PixelFormats.h"

int CommandLineUsesDib(std::string_view commandLine)
{
    // "/USESYSTEM" and "-USESYSTEM" were looked for too and never used; they are not.
    bool found = commandLine.find("/USEDIB") != std::string_view::npos ||
                 commandLine.find("-USEDIB") != std::string_view::npos;
    return found ? 1 : 0;
}

int ParseDisplayFormat(std::string_view text)
{
    for (const pixel::FormatLayout* layout : pixel::kDisplayLayouts)
        if (text == std::to_string(layout->code)) return layout->code;
    return -1;
}
