/*
 * Each helper walks the path with SjisCharLengthByPair and tests only the first byte of every
 * character, so all four agree on where the separators are.
 */
#include "install/wizard/EnginePathParts.h"

#include "platform/Encoding.h"

std::string ParentPath(std::string_view path)
{
    // With cut starting at 0, a path without a backslash gives an empty parent, and so does one
    // whose only backslash is the first character: "\a" gives "".
    size_t cut = 0;
    for (size_t i = 0; i < path.size(); i += platform::SjisCharLengthByPair(path, i))
        if (path[i] == '\\')
            cut = i;
    return std::string(path.substr(0, cut));
}

std::string WithBackslashes(std::string_view path)
{
    std::string text(path);
    for (size_t i = 0; i < text.size(); i += platform::SjisCharLengthByPair(text, i))
        if (text[i] == '/')
            text[i] = '\\';
    return text;
}

std::string WithoutTrailingBackslash(std::string_view path)
{
    // Only a backslash that stands as a character of its own is a separator.
    size_t end = path.size();
    // Each pass finds where the last character before end starts. It stops when that character is
    // no backslash or only one character is left. Example: "a\\" gives "a", and "\" stays.
    for (;;) {
        size_t last = std::string_view::npos;
        for (size_t i = 0; i < end; i += platform::SjisCharLengthByPair(path, i))
            last = i;
        if (end <= 1 || last == std::string_view::npos || last + 1 != end || path[last] != '\\')
            break;
        end = last;
    }
    return std::string(path.substr(0, end));
}

size_t PathDepth(std::string_view path)
{
    // Depth starts at 1, so "a\b" counts 2 and an empty path counts 1.
    size_t depth = 1;
    for (size_t i = 0; i < path.size(); i += platform::SjisCharLengthByPair(path, i))
        if (path[i] == '\\' || path[i] == '/')
            ++depth;
    return depth;
}
