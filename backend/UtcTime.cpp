/*
 * Converts between UTC milliseconds, day and week numbers and calendar dates. Floor division
 * underlies the conversions, so times before 1970 fall into the right day and week. CivilFromDays
 * and DaysFromCivil are inverses and must keep the same shift and the same year starting in March.
 */
#include "backend/UtcTime.h"

#include <cstdio>

namespace backend {
namespace {

// Floor division: day and week numbers before the epoch stay consistent.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    // C++ division rounds toward zero: -1 ms divided by a day gives 0, and the correction makes it
    // day -1.
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// The epoch day was a Thursday; shifting by 3 makes weeks begin on Monday.
constexpr std::int64_t MONDAY_SHIFT_DAYS = 3;

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (Hinnant's algorithm).
CivilDate CivilFromDays(std::int64_t days) {
    // Moves day 0 to 0000-03-01. With years starting in March, the leap day comes last and does
    // not shift the other months.
    days += 719468;
    std::int64_t era = FloorDiv(days, 146097);
    std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days so far, so that dividing by 365 gives the year within the 400-year
    // era, 0 to 399.
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March = 0. Day 306 gives index 10, which becomes month 1, and the day
    // works out as 306 - 306 + 1 = 1: January 1.
    std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the March-based year, so their calendar year is one higher.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    std::int64_t era = FloorDiv(year, 400);
    std::int64_t yearOfEra = year - era * 400;
    std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::int64_t UtcTime::DayIndex(std::int64_t nowMs) {
    return FloorDiv(nowMs, MS_PER_DAY);
}

std::int64_t UtcTime::WeekIndex(std::int64_t nowMs) {
    // Day 0 gives week 0; day 4, the first Monday after the epoch, gives (4 + 3) / 7 = week 1.
    // WeekStartMs reverses this: 1 * 7 - 3 = day 4.
    return FloorDiv(DayIndex(nowMs) + MONDAY_SHIFT_DAYS, 7);
}

std::int64_t UtcTime::WeekStartMs(std::int64_t weekIndex) {
    return (weekIndex * 7 - MONDAY_SHIFT_DAYS) * MS_PER_DAY;
}

std::string UtcTime::FormatIso8601(std::int64_t ms) {
    std::int64_t days = DayIndex(ms);
    // The remainder within the day is never negative: -1 ms is day -1, second 86399, printed as
    // 23:59:59 on 1969-12-31.
    std::int64_t secondOfDay = FloorDiv(ms - days * MS_PER_DAY, MS_PER_SECOND);
    CivilDate date = CivilFromDays(days);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(date.year),
                  date.month, date.day, static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
    return text;
}

std::int64_t UtcTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * MS_PER_SECOND;
}

}  // namespace backend
