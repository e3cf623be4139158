/*
 * Checks a script text without running it. PrescanScript splits the text into logical lines and
 * labels and reports cut-off labels, commands and block comments; then each command line is
 * tokenised and its keyword and argument count are checked against the command table. Jump, JumpR,
 * If, SltAdd and SltMaskAdd also have their target label checked, in this script or in another one
 * fetched through lookup_ and cached in others_ for the rest of one Check. The findings come back
 * ordered by source line.
 */
#include "game/script/ScriptLinter.h"

#include <algorithm>

#include "game/script/CommandTable.h"
#include "game/script/PrescanScript.h"
#include "game/script/ScriptCommand.h"
#include "game/base/SjisText.h"
#include "platform/AsciiCase.h"

namespace {

bool HasReturnLine(const ScriptLines& lines)
{
    ScriptCommand command;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string_view text = lines.Fetch(i)->text;
        // Any command line whose keyword is Return counts, in any letter case and wherever it
        // stands.
        if (text.empty() || text.front() != '<') continue;
        TokenizeCommand(text, command);
        if (platform::EqualsIgnoreAsciiCase(command.keyword, "Return")) return true;
    }
    return false;
}

std::string Quoted(std::string_view text)
{
    // Appended: GCC 12 warns falsely (-Wrestrict) about "'" + std::string.
    std::string quoted = "'";
    quoted.append(text).append("'");
    return quoted;
}

std::string ArgumentRange(const CommandInfo& info)
{
    if (info.minArgs == info.maxArgs) return std::to_string(info.minArgs);
    // A maximum of 40 or more is no real limit, so min 1 and max 40 read 'at least 1', while min 2
    // and max 3 read '2 to 3'.
    if (info.maxArgs >= ScriptCommand::kMaxArguments) return "at least " + std::to_string(info.minArgs);
    return std::to_string(info.minArgs) + " to " + std::to_string(info.maxArgs);
}

std::string CutOffMessage(UnterminatedConstruct::Kind kind)
{
    switch (kind) {
    case UnterminatedConstruct::Kind::Label: return "label without ']' (the game drops it)";
    case UnterminatedConstruct::Kind::Command: return "command without '>' (the game drops it)";
    case UnterminatedConstruct::Kind::BlockComment: return "'/*' without '*/' (the rest of the script is a comment)";
    }
    return {};
}

}  // namespace

const ScriptLinter::OtherScript& ScriptLinter::Other(std::string_view name)
{
    // Each script is prescanned at most once per Check; a missing one is cached too, with found
    // false, so it is looked up only once.
    if (const auto known = others_.find(name); known != others_.end()) return known->second;
    OtherScript other;
    std::string text;
    // With no lookup function set, every other script counts as missing.
    if (lookup_ && lookup_(name, text)) {
        ScriptLines lines;
        other.found = true;
        PrescanScript(text, lines, other.labels);
        other.hasReturn = HasReturnLine(lines);
    }
    return others_.emplace(std::string(name), std::move(other)).first->second;
}

void ScriptLinter::CheckJump(int sourceLine, std::string_view label, std::string_view script, bool call,
                             std::vector<LintFinding>& findings)
{
    const LabelTable* labels = &labels_;
    bool hasReturn = hasReturn_;
    if (!script.empty()) {
        const OtherScript& other = Other(script);
        // An unknown script yields a single finding and skips the label and Return checks.
        if (!other.found) {
            findings.push_back({sourceLine, "script " + Quoted(script) + " not found"});
            return;
        }
        labels = &other.labels;
        hasReturn = other.hasReturn;
    }
    if (labels->Find(label) < 0)
        findings.push_back({sourceLine, "jump to missing label " + Quoted(label) +
                                            (script.empty() ? std::string() : " in " + Quoted(script))});
    if (call && !hasReturn)
        findings.push_back({sourceLine, "JumpR into " + (script.empty() ? std::string("this script") : Quoted(script)) +
                                            ", which has no Return"});
}

std::vector<LintFinding> ScriptLinter::Check(std::string_view text)
{
    // The cache is emptied so that other scripts edited since the last Check are read again.
    others_.clear();
    std::vector<UnterminatedConstruct> unterminated;
    PrescanScript(text, lines_, labels_, &unterminated);
    hasReturn_ = HasReturnLine(lines_);
    std::vector<LintFinding> findings;
    for (const UnterminatedConstruct& cut : unterminated) findings.push_back({cut.sourceLine, CutOffMessage(cut.kind)});
    ScriptCommand command;
    for (int i = 0; i < lines_.Count(); ++i) {
        const ScriptLine line = *lines_.Fetch(i);
        if (line.text.empty() || line.text.front() != '<') continue;
        TokenizeCommand(line.text, command);
        const CommandInfo* info = FindCommand(command.keyword);
        if (!info) {
            findings.push_back({line.sourceLine, "unknown keyword " + Quoted(command.keyword)});
            continue;
        }
        if (command.argCount < info->minArgs || command.argCount > info->maxArgs) {
            findings.push_back({line.sourceLine, std::string(info->keyword) + " takes " + ArgumentRange(*info) +
                                                     " arguments, not " + std::to_string(command.argCount)});
            // Targets are checked only on lines whose argument count is valid.
            continue;
        }
        switch (info->id) {
        case CommandId::Jump:
        case CommandId::JumpR:
            CheckJump(line.sourceLine, command.Arg(0), command.Arg(1), info->id == CommandId::JumpR, findings);
            break;
        // If's label must be in this script.
        case CommandId::If: CheckJump(line.sourceLine, command.Arg(0), {}, false, findings); break;
        case CommandId::SltAdd:
            // SltAdd's label, argument 1, is checked only when exactly three arguments are given.
            if (command.argCount == 3) CheckJump(line.sourceLine, command.Arg(1), {}, false, findings);
            break;
        case CommandId::SltMaskAdd: CheckJump(line.sourceLine, command.Arg(1), {}, false, findings); break;
        default: break;
        }
    }
    // Cut-off constructs were found first; keep every finding in line order.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const LintFinding& a, const LintFinding& b) { return a.sourceLine < b.sourceLine; });
    return findings;
}
