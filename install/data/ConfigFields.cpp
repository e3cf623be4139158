/*
 * Splits a configuration line into comma-separated fields, consuming them from the front of rest_.
 * Every reader takes the next field, except Rest, which takes all that is left.
 */
#include "install/data/ConfigFields.h"

std::string_view ConfigFields::Field()
{
    const size_t comma = rest_.find(',');
    std::string_view field = rest_.substr(0, comma);
    // With no comma left, the whole remainder is the field and rest_ becomes empty, so later reads
    // give empty fields: "a,b" gives "a", then "b", then "" from then on.
    rest_ = comma == std::string_view::npos ? std::string_view {} : rest_.substr(comma + 1);
    return field;
}

std::string ConfigFields::Text()
{
    return std::string(Field());
}

std::string ConfigFields::Rest()
{
    std::string text(rest_);
    rest_ = {};
    return text;
}

int32_t ConfigFields::Decimal()
{
    uint32_t value = 0;
    for (char c : Field())
        if (c >= '0' && c <= '9')
            value = value * 10 + static_cast<uint32_t>(c - '0');
    return static_cast<int32_t>(value);
}

int32_t ConfigFields::Hexadecimal()
{
    uint32_t value = 0;
    // Characters that are not hex digits are skipped, not rejected: "0x1F" gives 0, then skips x,
    // then 1 and F, which is 0x1F = 31.
    for (char c : Field()) {
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value = value * 16 + static_cast<uint32_t>(c - 'A' + 10);
    }
    return static_cast<int32_t>(value);
}
