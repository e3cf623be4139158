// The logical lines of the loaded script, in order, each with the source line it started
// on. Texts share one buffer so a script of many thousand lines costs few allocations.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptLine {
    std::string_view text;
    int sourceLine = 0;
};

class ScriptLines {
public:
    // Longest logical line kept; longer lines are cut on a character boundary.
    static constexpr size_t kMaxLineBytes = 1023;

    void Clear();
    void Append(std::string_view text, int sourceLine);
    int Count() const { return static_cast<int>(entries_.size()); }
    // Nothing when `index` is negative or past the end.
    std::optional<ScriptLine> Fetch(int index) const;

private:
    struct Entry {
        size_t offset;
        size_t length;
        int sourceLine;
    };
    std::string storage_;
    std::vector<Entry> entries_;
};
