#pragma once
// Instants of wall-clock time, culture-independent. A DateTime is a UTC instant in milliseconds
// since 1970-01-01T00:00:00Z plus the zone offset it is shown in. Comparisons look at the instant
// only: 10:00Z and 12:00+02:00 are equal.
//
// ParseIso8601 accepts the extended ISO 8601 forms
//   2026-12-26                       (UTC midnight)
//   2026-12-26T10:00[:00[.f...]]     (no offset: read as UTC)
//   ...followed by Z, +hh:mm, -hh:mm, +hhmm, -hhmm or +hh
// with "t" or a space also allowed in place of "T", "z" for "Z", and white space at either end.
// Fractions of any length are cut to whole milliseconds. Years 0001-9999, hours 00-23, no leap
// second, offsets up to 14:00 either way. Anything else (basic forms without "-" and ":", week or
// ordinal dates, impossible dates such as month 13 or February 30) answers nullopt.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Time zone offsets are minutes east of UTC, within +-kMaxOffsetMinutes.
constexpr int kMaxOffsetMinutes = 14 * 60;

struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
};

struct DateTime {
    std::int64_t unixMilliseconds = 0;
    int offsetMinutes = 0;

    // nullopt for an impossible date or time; dayOfWeek is ignored.
    static std::optional<DateTime> FromCalendar(const CalendarTime& local, int offsetMinutes = 0);

    // Saturates instead of overflowing; a non-finite amount is logged and ignored.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(std::int64_t milliseconds) const;
    // The same instant shown at another offset (clamped to the allowed range, with a warning).
    DateTime WithOffset(int offsetMinutes) const;

    CalendarTime UtcCalendar() const { return CalendarAt(0); }
    CalendarTime LocalCalendar() const { return CalendarAt(offsetMinutes); }
    CalendarTime CalendarAt(int offset) const;

    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a.unixMilliseconds == b.unixMilliseconds;
    }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.unixMilliseconds <=> b.unixMilliseconds;
    }
};

// to - from, in seconds.
double SecondsBetween(const DateTime& from, const DateTime& to);

std::optional<DateTime> ParseIso8601(std::string_view text);

// "2026-12-26T10:00:00.000Z" at offset 0, otherwise local time with "+02:00" / "-05:30".
std::string ToIso8601(const DateTime& time);

}  // namespace engine
