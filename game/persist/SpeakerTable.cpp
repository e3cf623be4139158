#include "game/persist/SpeakerTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/base/SjisText.h"

namespace {

// The next field of the line at `pos`: up to a comma or the line feed; `pos` moves past the
// comma but stays on the line feed, so missing fields of a short line read empty.
std::string_view NextField(std::string_view text, size_t& pos)
{
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ',' && text[pos] != '\n') ++pos;
    const std::string_view field = text.substr(start, pos - start);
    if (pos < text.size() && text[pos] == ',') ++pos;
    return field;
}

uint32_t Channel(std::string_view field)
{
    return static_cast<uint32_t>(ParseInt(field)) & 0xFF;
}

}  // namespace

void ClearSpeakerTable(SystemData& record)
{
    record.speakerColour.fill(0);
    for (auto& name : record.speakerName) name.fill('\0');
}

int FindSpeaker(const SystemData& record, std::string_view name)
{
    if (name.empty()) return -1;
    for (int i = 0; i < SystemData::kSpeakerCount; ++i) {
        const auto& stored = record.speakerName[size_t(i)];
        if (std::string_view(stored.data(), strnlen(stored.data(), stored.size())) == name) return i;
    }
    return -1;
}

void LoadSpeakerTable(std::string_view csv, SystemData& record)
{
    ClearSpeakerTable(record);
    size_t pos = csv.find('\n');
    if (pos == std::string_view::npos) return;
    ++pos;
    for (int k = 0; k < SystemData::kSpeakerCount && pos < csv.size(); ++k) {
        const uint32_t red = Channel(NextField(csv, pos));
        const uint32_t green = Channel(NextField(csv, pos));
        const uint32_t blue = Channel(NextField(csv, pos));
        const std::string_view name = NextField(csv, pos);
        record.speakerColour[static_cast<size_t>(k)] = red + (green << 8) + (blue << 16);
        auto& slot = record.speakerName[static_cast<size_t>(k)];
        std::memcpy(slot.data(), name.data(), std::min(name.size(), SystemData::kSpeakerNameSize - 1));
        // A line with more than four fields keeps only the first four.
        while (pos < csv.size() && csv[pos] != '\n') ++pos;
        if (pos < csv.size()) ++pos;
    }
}
