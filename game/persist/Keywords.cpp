/*
 * Counts "<KW>" markers over a script's raw bytes and numbers them over its parsed lines.
 */
#include "game/persist/Keywords.h"

#include "game/script/ScriptLines.h"

uint32_t CountKeywords(std::string_view fileName, std::string_view bytes)
{
    if (fileName.size() >= 4 && fileName.substr(fileName.size() - 4) == ".csv") return 0;
    uint32_t count = 0;
    size_t pos = bytes.find('<');
    while (pos != std::string_view::npos) {
        const size_t close = bytes.find('>', pos + 1);
        const size_t end = close == std::string_view::npos ? bytes.size() : close;
        // Only the exact text counts: "<kw>" and "<KW >" do not, while an unclosed "<KW" at the
        // end of the bytes does.
        if (bytes.substr(pos + 1, end - pos - 1) == "KW") ++count;
        if (close == std::string_view::npos) break;
        pos = bytes.find('<', close + 1);
    }
    return count;
}

int KeywordOrdinal(const ScriptLines& lines, int line)
{
    int ordinal = 0;
    for (int i = 0; i <= line; ++i) {
        const auto fetched = lines.Fetch(i);
        if (!fetched) break;
        const std::string_view text = fetched->text;
        // A '#' line at or before `line` gives -1 even when markers came before it.
        if (!text.empty() && text.front() == '#') return -1;
        if (text.substr(0, 4) == "<KW>") ++ordinal;
    }
    return ordinal;
}
