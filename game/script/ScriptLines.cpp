/*
 * Keeps every line text in one string, with an offset, length and source line per entry; a fetched
 * view holds only until the next Append or Clear may reallocate that string.
 */
#include "game/script/ScriptLines.h"

#include "game/base/SjisText.h"

void ScriptLines::Clear()
{
    storage_.clear();
    entries_.clear();
}

void ScriptLines::Append(std::string_view text, int sourceLine)
{
    const size_t length = SjisPrefixLength(text, kMaxLineBytes);
    entries_.push_back(Entry{storage_.size(), length, sourceLine});
    storage_.append(text.data(), length);
}

std::optional<ScriptLine> ScriptLines::Fetch(int index) const
{
    if (index < 0 || index >= Count()) return std::nullopt;
    const Entry& e = entries_[static_cast<size_t>(index)];
    return ScriptLine{std::string_view(storage_).substr(e.offset, e.length), e.sourceLine};
}
