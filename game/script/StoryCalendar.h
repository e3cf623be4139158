// The story's calendar: the variable "日付" holds month x 100 + day, which the date screen
// and the training screen show as a date and a weekday.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view kCalendarVariable = "\x93\xfa\x95\x74";  // "日付"

// 0 Sunday to 6 Saturday. Only August and September have weekdays; any other month and a
// value below 1 count as Sunday.
int WeekdayIndex(int32_t monthDay);
// The weekday's name in Shift-JIS; an index outside 0 to 6 names Sunday.
std::string_view WeekdayName(int index);
// "%2d月%2d日" of the month and the day, in Shift-JIS.
std::string DateText(int32_t monthDay);
