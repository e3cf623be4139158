#include "game/engine/CommandLine.h"

#include <charconv>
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

bool ParseFrameList(std::string_view text, std::vector<uint32_t>& frames)
{
    frames.clear();
    for (;;) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        uint32_t frame = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), frame);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || frame == 0)
            return false;
        frames.push_back(frame);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}
