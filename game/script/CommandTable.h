// The keyword table: for each keyword its command, the result it gives when nothing goes
// wrong, whether the presentation phase has work for it, and how many arguments it takes
// (for the script checker).
#pragma once
#include <string_view>

#include "game/script/CommandId.h"
#include "game/script/ScriptResult.h"

struct CommandInfo {
    std::string_view keyword;
    CommandId id;
    ScriptResult result;
    bool presents;
    int minArgs;
    int maxArgs;
};

// The entry whose keyword equals `keyword` without regard to case, or null.
const CommandInfo* FindCommand(std::string_view keyword);
// The entry of a command; every CommandId except Unknown has one.
const CommandInfo* CommandInfoFor(CommandId id);
