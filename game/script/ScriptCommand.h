// One tokenised command line: keyword and arguments, with the limits of the script
// format (259 bytes each, 40 arguments). The object is reused line after line so its
// strings keep their capacity.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/script/CommandId.h"

struct ScriptCommand {
    static constexpr size_t kMaxTextBytes = 259;
    static constexpr int kMaxArguments = 40;

    CommandId id = CommandId::Unknown;
    std::string keyword;
    std::array<std::string, kMaxArguments> args;
    int argCount = 0;

    // The argument, or empty when it was not given.
    std::string_view Arg(int index) const
    {
        return index >= 0 && index < argCount ? std::string_view(args[static_cast<size_t>(index)]) : std::string_view();
    }
    bool HasArg(int index) const { return index >= 0 && index < argCount; }
};

// Splits a command line "<Keyword a, b,(c>d)>" into keyword and arguments: spaces inside the
// argument list are dropped, an argument starting with '(' keeps a '>' and loses its
// parentheses, two commas in a row give an empty argument. Texts past 259 bytes and
// arguments past the 40th are dropped. `id` is left to the caller.
void TokenizeCommand(std::string_view line, ScriptCommand& out);
