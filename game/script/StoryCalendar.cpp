/*
 * Converts the calendar variable's month x 100 + day into a weekday index, a weekday name and a
 * formatted date.
 */
#include "game/script/StoryCalendar.h"

#include <array>
#include <cstdio>

namespace {
constexpr std::array<std::string_view, 7> kWeekdays = {
    "\x93\xfa\x97\x6a\x93\xfa",  // "日曜日"
    "\x8c\x8e\x97\x6a\x93\xfa",  // "月曜日"
    "\x89\xce\x97\x6a\x93\xfa",  // "火曜日"
    "\x90\x85\x97\x6a\x93\xfa",  // "水曜日"
    "\x96\xd8\x97\x6a\x93\xfa",  // "木曜日"
    "\x8b\xe0\x97\x6a\x93\xfa",  // "金曜日"
    "\x93\x79\x97\x6a\x93\xfa",  // "土曜日"
};
}  // namespace

int WeekdayIndex(int32_t monthDay)
{
    if (monthDay < 1) return 0;
    const int32_t month = monthDay / 100;
    const int32_t day = monthDay % 100;
    // Day 0 of August would give -1; the modulo is taken into 0 to 6.
    if (month == 8) return int(((day - 1) % 7 + 7) % 7);
    // This continues August: September 1 gives 3, the day after August 31's 2.
    if (month == 9) return int((day + 2) % 7);
    return 0;
}

std::string_view WeekdayName(int index)
{
    return index >= 0 && index < int(kWeekdays.size()) ? kWeekdays[size_t(index)] : kWeekdays[0];
}

std::string DateText(int32_t monthDay)
{
    char text[32];
    // Month and day are each padded to two columns, so 905 gives " 9" and " 5".
    std::snprintf(text, sizeof text, "%2d\x8c\x8e%2d\x93\xfa", int(monthDay / 100), int(monthDay % 100));  // "%2d月%2d日"
    return text;
}
