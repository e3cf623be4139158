/*
 * Fills three lookup tables from CSV text and answers queries against them. Each loader clears its
 * table, then appends one entry per line until the lines run out or the table reaches its cap.
 * Every stored text is cut by SjisPrefixLength to at most kMaxTextBytes. Lookups scan linearly;
 * FindMask and FindNamePlate cut the query the same way before comparing, while FindIcon compares
 * the key as given.
 */
#include "game/script/ScriptTables.h"

#include "game/script/CsvLines.h"
#include "game/base/SjisText.h"

namespace {
// Table texts live in 32-byte fields: what does not fit is cut on a character boundary,
// so a match "over 32 bytes" compares the kept texts.
std::string FieldText(std::string_view field)
{
    return std::string(field.substr(0, SjisPrefixLength(field, ScriptTables::kMaxTextBytes)));
}

// Cuts a query exactly as FieldText cuts stored texts, so long names compare on the same kept
// prefix.
std::string_view Cut(std::string_view text)
{
    return text.substr(0, SjisPrefixLength(text, ScriptTables::kMaxTextBytes));
}

// Bytes of a line without its CR LF ending.
size_t ContentLength(std::string_view line)
{
    // A trailing CR is not counted, so "ab\r" gives 2.
    return (!line.empty() && line.back() == '\r') ? line.size() - 1 : line.size();
}
}  // namespace

void ScriptTables::LoadIconList(std::string_view csv)
{
    icons_.clear();
    CsvLines lines(csv);
    // The first line is a header and is skipped; no other loader skips one.
    lines.Next();  // header
    std::string_view line;
    while (icons_.size() < kMaxIcons && lines.Next(line)) {
        CsvFields fields(line);
        fields.Next(true);  // unused first column
        IconEntry entry;
        entry.key = FieldText(fields.Next(true));
        entry.fileName = FieldText(fields.Next(true));
        icons_.push_back(std::move(entry));
    }
}

void ScriptTables::LoadMaskList(std::string_view csv)
{
    masks_.clear();
    CsvLines lines(csv);
    std::string_view line;
    while (masks_.size() < kMaxMasks && lines.Next(line)) {
        // A line with fewer than 3 content bytes, such as a bare "\r", ends the load, and any
        // later lines are ignored.
        if (ContentLength(line) < 3) break;
        CsvFields fields(line);
        MaskEntry entry;
        entry.pictureName = FieldText(fields.Next(true));
        entry.maskName = FieldText(fields.Next(true));
        masks_.push_back(std::move(entry));
    }
}

void ScriptTables::LoadNamePlateList(std::string_view csv)
{
    namePlates_.clear();
    CsvLines lines(csv);
    std::string_view line;
    while (namePlates_.size() < kMaxNamePlates && lines.Next(line)) {
        CsvFields fields(line);
        NamePlateEntry entry;
        entry.name = FieldText(fields.Next(false));
        // No header is skipped, so a header line would become an entry.
        entry.x = ParseInt(fields.Next(false));
        entry.y = ParseInt(fields.Next(true));
        namePlates_.push_back(std::move(entry));
    }
}

int ScriptTables::FindIcon(std::string_view key) const
{
    // An entry with an empty key ends the scan, so entries after it are never found by key.
    for (size_t i = 0; i < icons_.size() && !icons_[i].key.empty(); ++i)
        if (icons_[i].key == key) return static_cast<int>(i);
    return -1;
}

std::optional<std::string_view> ScriptTables::GetIconFile(int index) const
{
    // Empty-key entries count as absent here too, matching FindIcon.
    if (index < 0 || static_cast<size_t>(index) >= icons_.size() || icons_[static_cast<size_t>(index)].key.empty())
        return std::nullopt;
    return icons_[static_cast<size_t>(index)].fileName;
}

std::optional<std::string_view> ScriptTables::FindMask(std::string_view pictureName) const
{
    const std::string_view wanted = Cut(pictureName);
    for (const MaskEntry& entry : masks_)
        if (entry.pictureName == wanted) return std::string_view(entry.maskName);
    return std::nullopt;
}

std::optional<NamePlatePosition> ScriptTables::FindNamePlate(std::string_view speaker) const
{
    const std::string_view wanted = Cut(speaker);
    for (const NamePlateEntry& entry : namePlates_)
        if (entry.name == wanted) return NamePlatePosition{entry.x, entry.y};
    return std::nullopt;
}
