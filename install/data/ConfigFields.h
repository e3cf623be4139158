// Reads the comma-separated fields of one configuration value line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class ConfigFields {
public:
    explicit ConfigFields(std::string_view line) : rest_(line) {}

    // Everything up to the next comma or the end; the comma is consumed.
    std::string Text();
    // The rest of the line, commas included: the last field of lines whose text may hold commas.
    std::string Rest();
    // Digits accumulate; every other character up to the comma is skipped (so "-20" is 20
    // and "" is 0). Overlong numbers wrap.
    int32_t Decimal();
    int32_t Hexadecimal();

private:
    std::string_view Field();
    std::string_view rest_;
};
