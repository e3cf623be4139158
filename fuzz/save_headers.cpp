// Feeds arbitrary bytes to the save list: the input is cut into save headers, each decoded,
// given the fields the list edits and decoded again, turned into a row of the list and into
// the lines of the in-game save screen; the rows are then sorted by every key both ways.
// Texts stay terminated, the listed fields read back as written, slot lines keep their
// width and count, and a sort keeps every row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/persist/SaveHeader.h"
#include "game/persist/SaveListRows.h"
#include "game/persist/SaveSlotText.h"

namespace {
void CheckSlotLines(std::string_view text)
{
    const std::vector<std::string> lines = SlotTextLines(text);
    if (lines.size() > kSlotMaxLines) std::abort();
    for (const std::string& line : lines)
        if (line.size() > kSlotLineBytes) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<SaveListRow> rows;
    for (size_t offset = 0; offset + SaveHeader::kSize <= size && rows.size() < 100; offset += SaveHeader::kSize) {
        std::vector<uint8_t> bytes(data + offset, data + offset + SaveHeader::kSize);
        const SaveHeader header = DecodeSaveHeader(bytes.data());
        SaveHeader listed = header;
        listed.colour ^= 0xFFFFFFu;
        listed.protect = header.protect ? 0 : 1;
        PutListedFields(listed, bytes.data());
        const SaveHeader again = DecodeSaveHeader(bytes.data());
        if (FieldText(again.comment) != FieldText(header.comment) || again.colour != listed.colour ||
            again.protect != listed.protect || FieldText(again.dateText) != FieldText(header.dateText))
            std::abort();
        CheckSlotLines(FieldText(header.comment));
        CheckSlotLines(FieldText(header.scenarioName));
        SaveListRow row;
        row.number = int(rows.size()) + 1;
        row.used = header.year != 0;
        row.date = std::string(FieldText(header.dateText));
        row.scene = std::string(FieldText(header.scenarioName));
        row.colour = header.colour;
        row.protect = header.protect != 0;
        rows.push_back(row);
    }
    for (int key = 0; key < 4; ++key)
        for (bool descending : {false, true}) {
            std::vector<SaveListRow> sorted = rows;
            SortSaveRows(sorted, static_cast<SaveSortKey>(key), descending);
            std::vector<int> numbers;
            for (const SaveListRow& row : sorted) numbers.push_back(row.number);
            std::sort(numbers.begin(), numbers.end());
            for (size_t i = 0; i < numbers.size(); ++i)
                if (numbers[i] != int(i) + 1) std::abort();
        }
    return 0;
}
