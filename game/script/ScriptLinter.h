// Checks a script the way the interpreter will read it, for game makers: unknown keywords,
// wrong argument counts, jumps to labels that do not exist, calls into scripts that never
// return and constructs the end of the text cuts off. Findings carry the source line; message texts are ASCII around the
// script's own (Shift-JIS) names.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/script/LabelTable.h"
#include "game/script/ScriptLines.h"

struct LintFinding {
    int sourceLine = 0;
    std::string message;
};

class ScriptLinter {
public:
    // Fetches another script by name (a jump's script argument); false when it is missing.
    using ScriptLookup = std::function<bool(std::string_view name, std::string& text)>;

    explicit ScriptLinter(ScriptLookup lookup) : lookup_(std::move(lookup)) {}

    // Prescans `text` and returns the findings in line order.
    std::vector<LintFinding> Check(std::string_view text);

    const ScriptLines& Lines() const { return lines_; }
    const LabelTable& Labels() const { return labels_; }

private:
    struct OtherScript {
        bool found = false;
        LabelTable labels;
        bool hasReturn = false;
    };
    const OtherScript& Other(std::string_view name);
    void CheckJump(int sourceLine, std::string_view label, std::string_view script, bool call,
                   std::vector<LintFinding>& findings);

    ScriptLookup lookup_;
    ScriptLines lines_;
    LabelTable labels_;
    bool hasReturn_ = false;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // By name, so a script naming many others is checked in time linear in its length.
    std::unordered_map<std::string, OtherScript, NameHash, std::equal_to<>> others_;
};
