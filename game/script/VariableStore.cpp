/*
 * Holds the variables in fixed slots filled in CSV order, with a map from each name to the last
 * slot that defined it. Name lookups go through that map, and every store, by name or by slot,
 * goes through StoreClamped.
 */
#include "game/script/VariableStore.h"

#include "game/script/CsvLines.h"
#include "game/base/SjisText.h"
#include "platform/Encoding.h"
#include "platform/AsciiCase.h"

void VariableStore::LoadDefinitions(std::string_view csv)
{
    // Reloading wipes all slots, so definitions from an earlier load do not linger past the new
    // count.
    slots_.fill(Variable{});
    lastSlotByName_.clear();
    count_ = 0;
    CsvLines lines(csv);
    lines.Next();  // header
    std::string_view line;
    while (count_ < kSlotCount && lines.Next(line)) {
        // Such lines are skipped before a slot is taken, so they do not shift later slot numbers.
        if (!line.empty() && line.front() == '\r') continue;
        CsvFields fields(line);
        Variable& v = slots_[static_cast<size_t>(count_)];
        const std::string_view name = fields.Next(false);
        v.name.assign(name.substr(0, SjisPrefixLength(name, kMaxNameBytes)));
        v.initial = ParseInt(fields.Next(false));
        v.minimum = ParseInt(fields.Next(false));
        v.maximum = ParseInt(fields.Next(false));
        v.value = v.initial;
        // A repeated name re-points the map, so the earlier slot is reachable only through Slot
        // and SetSlot.
        lastSlotByName_[v.name] = count_;
        ++count_;
    }
}

int VariableStore::FindSlot(std::string_view name) const
{
    const auto it = lastSlotByName_.find(name);
    return it == lastSlotByName_.end() ? -1 : it->second;
}

int32_t VariableStore::Get(std::string_view name) const
{
    const int slot = FindSlot(name);
    return slot < 0 ? -1 : slots_[static_cast<size_t>(slot)].value;
}

void VariableStore::StoreClamped(Variable& variable, int32_t value)
{
    // Both tests look at the asked value, so with minimum > maximum the maximum wins.
    variable.value = value;
    // For example, with minimum 0 and maximum 100, 150 stores 100 and -5 stores 0.
    if (value < variable.minimum) variable.value = variable.minimum;
    if (value > variable.maximum) variable.value = variable.maximum;
}

void VariableStore::Set(std::string_view name, int32_t value)
{
    const int slot = FindSlot(name);
    if (slot >= 0) StoreClamped(slots_[static_cast<size_t>(slot)], value);
}

void VariableStore::SetSlot(int slot, int32_t value)
{
    // Slots past count_ are accepted too; they have empty names and zero bounds.
    if (slot >= 0 && slot < kSlotCount) StoreClamped(slots_[static_cast<size_t>(slot)], value);
}

bool VariableStore::IsGlobalName(std::string_view name)
{
    // The prefix test ignores case, so "g_..." names are global as well.
    return name.size() >= 2 && platform::EqualsIgnoreAsciiCase(name.substr(0, 2), "G_");
}

void VariableStore::Reset()
{
    for (Variable& v : slots_)
        if (!IsGlobalName(v.name)) v.value = v.initial;
}

int32_t VariableStore::ResolveValue(std::string_view text) const
{
    const int slot = FindSlot(text);
    // A variable holding -1 counts as unset, and the text is then read as a number.
    if (slot >= 0 && slots_[static_cast<size_t>(slot)].value != -1) return slots_[static_cast<size_t>(slot)].value;
    const int32_t number = ParseInt(text);
    if (number != 0) return number;
    if (!text.empty() && platform::IsSjisLeadByte(static_cast<unsigned char>(text.front()))) return -1;
    // When the number reads as 0, only text starting with '0' resolves to 0; any other word gives
    // -1.
    return !text.empty() && text.front() == '0' ? 0 : -1;
}
