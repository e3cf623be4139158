#include "game/script/ScriptCommand.h"

#include "platform/Encoding.h"

namespace {
// A keyword or argument being read: characters (a lead byte with its trail byte, or one
// byte) are kept whole until the first that does not fit, and none after it.
struct LimitedText {
    std::string& text;
    bool full = false;

    // Returns the character's length, so a trail byte is never read as punctuation.
    size_t Append(std::string_view line, size_t pos)
    {
        const size_t length = platform::SjisCharLengthByLead(line, pos);
        full = full || text.size() + length > ScriptCommand::kMaxTextBytes;
        if (!full) text.append(line.substr(pos, length));
        return length;
    }
};
}  // namespace

void TokenizeCommand(std::string_view line, ScriptCommand& out)
{
    out.id = CommandId::Unknown;
    out.keyword.clear();
    out.argCount = 0;
    size_t pos = (!line.empty() && line.front() == '<') ? 1 : 0;
    LimitedText keyword{out.keyword};
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '>') pos += keyword.Append(line, pos);
    if (pos >= line.size() || line[pos] != ' ') return;

    // Arguments: a list after the space, up to the '>' that ends the command.
    bool anyArgument = false;
    std::string scratch;  // receives arguments past the 40th, which are read but not kept
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) break;
        if (line[pos] == '>' && !anyArgument) return;
        std::string* target = &scratch;
        if (out.argCount < ScriptCommand::kMaxArguments) {
            target = &out.args[static_cast<size_t>(out.argCount++)];
        }
        target->clear();
        LimitedText argument{*target};
        anyArgument = true;
        const bool parenthesised = line[pos] == '(';
        bool open = parenthesised;
        if (parenthesised) ++pos;
        bool endOfCommand = true;
        while (pos < line.size()) {
            const char c = line[pos];
            if (c == ' ') {
                ++pos;
                continue;
            }
            if (c == ',') {
                ++pos;
                endOfCommand = false;
                break;
            }
            if (parenthesised && c == ')') {
                open = false;
                ++pos;
                continue;
            }
            if (c == '>' && !open) break;
            pos += argument.Append(line, pos);
        }
        if (endOfCommand) return;
    }
    // A comma at the very end of an unterminated line still announces an empty argument.
    if (anyArgument && out.argCount < ScriptCommand::kMaxArguments) out.args[static_cast<size_t>(out.argCount++)].clear();
}
