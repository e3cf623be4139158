#include "game/script/ScriptCommand.h"

namespace {
void AppendLimited(std::string& text, char c)
{
    if (text.size() < ScriptCommand::kMaxTextBytes) text.push_back(c);
}
}  // namespace

void TokenizeCommand(std::string_view line, ScriptCommand& out)
{
    out.id = CommandId::Unknown;
    out.keyword.clear();
    out.argCount = 0;
    size_t pos = (!line.empty() && line.front() == '<') ? 1 : 0;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '>') AppendLimited(out.keyword, line[pos++]);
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
        anyArgument = true;
        const bool parenthesised = line[pos] == '(';
        bool open = parenthesised;
        if (parenthesised) ++pos;
        bool endOfCommand = true;
        for (; pos < line.size(); ++pos) {
            const char c = line[pos];
            if (c == ' ') continue;
            if (c == ',') {
                ++pos;
                endOfCommand = false;
                break;
            }
            if (parenthesised && c == ')') {
                open = false;
                continue;
            }
            if (c == '>' && !open) break;
            AppendLimited(*target, c);
        }
        if (endOfCommand) return;
    }
    // A comma at the very end of an unterminated line still announces an empty argument.
    if (anyArgument && out.argCount < ScriptCommand::kMaxArguments) out.args[static_cast<size_t>(out.argCount++)].clear();
}
