/*
 * Converts between instants, counted in milliseconds, and calendar fields. FromCalendar checks the
 * fields, counts days and subtracts the offset; CalendarAt goes the other way, adding the offset
 * and splitting the result into a day number and a time of day. Both rest on the same day count,
 * in which day 0 is 1970-01-01 and earlier days are negative. Sums of milliseconds saturate at the
 * int64 limits.
 */
#include "engine/base/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t quotient = a / b;
    // Integer division cuts toward zero, which is wrong before 1970. For -1 ms the quotient is 0,
    // but the day must be -1, leaving 86,399,999 ms as the time within that day.
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be 1-12; IsValidCalendar tests it before
    // calling.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March here, which puts the leap day at the very end. January and
    // February therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before a month in the March-based year: 0 for March, 31 for
    // April, 61 for May.
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, CalendarTime& out) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days so that a plain division by 365 gives the year. The last day of an
    // era, 146096, becomes 146096 - 100 + 4 - 1 = 145999, hence year 399 and not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    out.day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    out.month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    out.year = int(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
}

bool IsValidCalendar(const CalendarTime& c) {
    return c.year >= 1 && c.year <= 9999 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
           c.day <= DaysInMonth(c.year, c.month) && c.hour >= 0 && c.hour <= 23 && c.minute >= 0 &&
           c.minute <= 59 && c.second >= 0 && c.second <= 59 && c.millisecond >= 0 && c.millisecond <= 999;
}

int ClampOffset(int offsetMinutes) {
    if (offsetMinutes >= -kMaxOffsetMinutes && offsetMinutes <= kMaxOffsetMinutes)
        return offsetMinutes;
    Log::Warning("DateTime: offset of " + std::to_string(offsetMinutes) + " minutes is out of range");
    return std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum can only overflow when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

std::optional<DateTime> DateTime::FromCalendar(const CalendarTime& local, int offset) {
    // An offset out of range is refused here, whereas WithOffset and CalendarAt clamp it.
    if (!IsValidCalendar(local) || offset < -kMaxOffsetMinutes || offset > kMaxOffsetMinutes)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(local.year, local.month, local.day);
    const std::int64_t localMilliseconds = days * kMillisecondsPerDay + local.hour * 3'600'000LL +
                                           local.minute * 60'000LL + local.second * 1000LL +
                                           local.millisecond;
    // Local time runs ahead of UTC at a positive offset: 12:00 at +120 is stored as 10:00 UTC.
    return DateTime{localMilliseconds - offset * 60'000LL, offset};
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) {
        Log::Error("DateTime: cannot add a non-finite number of seconds");
        return *this;
    }
    // 9.2e18 ms is the int64 limit; clamping the double first keeps the conversion defined.
    const double milliseconds = std::clamp(std::round(seconds * 1000.0), -9.0e18, 9.0e18);
    return AddMilliseconds(static_cast<std::int64_t>(milliseconds));
}

DateTime DateTime::AddMilliseconds(std::int64_t milliseconds) const {
    return DateTime{SaturatingAdd(unixMilliseconds, milliseconds), offsetMinutes};
}

DateTime DateTime::WithOffset(int offset) const {
    return DateTime{unixMilliseconds, ClampOffset(offset)};
}

CalendarTime DateTime::CalendarAt(int offset) const {
    const std::int64_t local = SaturatingAdd(unixMilliseconds, std::int64_t(ClampOffset(offset)) * 60'000);
    const std::int64_t days = FloorDiv(local, kMillisecondsPerDay);
    const std::int64_t inDay = local - days * kMillisecondsPerDay;
    CalendarTime out;
    CivilFromDays(days, out);
    out.hour = int(inDay / 3'600'000);
    out.minute = int(inDay / 60'000 % 60);
    out.second = int(inDay / 1000 % 60);
    out.millisecond = int(inDay % 1000);
    // The remainder is negative for days before -4, so 7 is added and the result reduced again:
    // day -5 gives -1, then 6, a Saturday.
    out.dayOfWeek = int((days + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
    return out;
}

double SecondsBetween(const DateTime& from, const DateTime& to) {
    // Converting before subtracting keeps two far-apart instants from overflowing int64.
    return (double(to.unixMilliseconds) - double(from.unixMilliseconds)) / 1000.0;
}

}  // namespace engine
