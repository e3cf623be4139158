// The script's integer variables: 2000 slots defined by num.csv, in file order (the slot
// number is how save files record values), with clamping on every store.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct Variable {
    std::string name;  // at most 19 bytes
    int32_t value = 0;
    int32_t initial = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
};

class VariableStore {
public:
    static constexpr int kSlotCount = 2000;
    static constexpr size_t kMaxNameBytes = 19;

    // Parses num.csv: a header line, then one definition per line (name, initial, minimum,
    // maximum); lines starting with CR use no slot; definitions past the 2000th are ignored.
    void LoadDefinitions(std::string_view csv);

    int Count() const { return count_; }
    const Variable& Slot(int slot) const { return slots_[static_cast<size_t>(slot)]; }

    // Value of the last slot with exactly this name, or -1.
    int32_t Get(std::string_view name) const;
    // Clamped store into the last slot with this name; an unknown name changes nothing.
    void Set(std::string_view name, int32_t value);
    // Clamped store by slot number 0 to 1999 (used when saves and system data are read).
    void SetSlot(int slot, int32_t value);
    // Every slot not named "G_..." goes back to its initial value.
    void Reset();

    // The number an argument stands for: a variable's value unless it is -1, else the
    // number in the text, else -1 for Shift-JIS text, 0 for text starting with '0', -1.
    int32_t ResolveValue(std::string_view text) const;

    static bool IsGlobalName(std::string_view name);

private:
    int FindSlot(std::string_view name) const;
    static void StoreClamped(Variable& variable, int32_t value);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::array<Variable, kSlotCount> slots_{};
    int count_ = 0;
    // Name -> last slot defined with it.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> lastSlotByName_;
};
