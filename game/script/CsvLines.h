// Line and field splitting for the comma-separated tables of the script archive. Lines end
// at LF (a CR before it stays in the line); fields end at ',' and, when asked, at CR.
// Two-byte characters are kept whole, so a trail byte never splits a field.
#pragma once
#include <cstddef>
#include <string_view>

class CsvLines {
public:
    explicit CsvLines(std::string_view text) : text_(text) {}
    // The next line without its LF; false at the end of the text.
    bool Next(std::string_view& line);
    bool Next()
    {
        std::string_view ignored;
        return Next(ignored);
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

class CsvFields {
public:
    explicit CsvFields(std::string_view line) : line_(line) {}
    // The next field; empty once the line is used up.
    std::string_view Next(bool stopAtCr);

private:
    std::string_view line_;
    size_t pos_ = 0;
    bool ended_ = false;
};
