// Labels of the loaded script: name -> index of the logical line that follows the label.
// A name defined twice keeps its first definition.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct LabelEntry {
    std::string name;
    int lineIndex = 0;
    int sourceLine = 0;
};

class LabelTable {
public:
    // Longest label name kept; longer names are cut on a character boundary.
    static constexpr size_t kMaxNameBytes = 1023;

    void Clear();
    // Returns false (and keeps the first definition) when the name exists already.
    bool Add(std::string_view name, int lineIndex, int sourceLine);
    // Line index of the label whose name equals `name` in length and bytes, or -1.
    int Find(std::string_view name) const;
    const std::vector<LabelEntry>& Entries() const { return entries_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::vector<LabelEntry> entries_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> lineByName_;
};
