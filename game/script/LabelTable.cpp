/*
 * Keeps labels both in definition order and in a map from name to line. Add writes to both, so the
 * two stay in step.
 */
#include "game/script/LabelTable.h"

#include "game/base/SjisText.h"

void LabelTable::Clear()
{
    entries_.clear();
    lineByName_.clear();
}

bool LabelTable::Add(std::string_view name, int lineIndex, int sourceLine)
{
    // Names are cut before they are stored, so two names that agree up to the cut count as
    // duplicates.
    std::string kept(name.substr(0, SjisPrefixLength(name, kMaxNameBytes)));
    if (!lineByName_.emplace(kept, lineIndex).second) return false;
    entries_.push_back(LabelEntry{std::move(kept), lineIndex, sourceLine});
    return true;
}

int LabelTable::Find(std::string_view name) const
{
    const auto it = lineByName_.find(name);
    return it == lineByName_.end() ? -1 : it->second;
}
