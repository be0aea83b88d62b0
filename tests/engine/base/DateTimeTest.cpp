/*
 * Checks a date type that holds milliseconds since the Unix epoch together with a zone offset in
 * minutes. Text and calendar fields are converted to that pair by ParseIso8601 and FromCalendar,
 * which answer with no value for impossible input. ToIso8601 and the calendar methods go the other
 * way, shifting by the offset only for display. Comparison and arithmetic work on the instant, so
 * the offset never changes which moment is meant.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    // The last field, day of week, is passed as 0 whatever the date; it is derived on output and
    // not checked on input, as the day-of-week test shows.
    return DateTime::FromCalendar(CalendarTime{year, month, day, hour, minute, second, ms, 0}).value();
}

TEST(DateTimeTest, ParsesTheAcceptedForms) {
    struct Case {
        const char* text;
        DateTime instant;
        int offsetMinutes;
    };
    // The zoned forms below name this one instant: 04:30 at -05:30 is 04:30 plus 5 h 30 min, which
    // is 10:00 UTC.
    const DateTime tenUtc = Utc(2026, 12, 26, 10);
    const Case cases[] = {
        {"2026-12-26T10:00:00Z", tenUtc, 0},
        {"2026-12-26T12:00:00+02:00", tenUtc, 120},
        {"2026-12-26T04:30:00-0530", tenUtc, -330},
        {"2026-12-26T11:00:00+01", tenUtc, 60},
        {"2026-12-26T10:00:00.1234567Z", tenUtc.AddMilliseconds(123), 0},  // cut, not rounded
        {"2026-12-26T10:00:00.5Z", tenUtc.AddMilliseconds(500), 0},
        {"2026-12-26T10:00:00,25Z", tenUtc.AddMilliseconds(250), 0},
        {"2026-12-26T10:00:00", tenUtc, 0},  // no offset reads as UTC
        {"2026-12-26T10:00Z", tenUtc, 0},
        {"2026-12-26 10:00:00z", tenUtc, 0},
        {"  2026-12-26t10:00:00Z\n", tenUtc, 0},
        {"2026-12-26", Utc(2026, 12, 26), 0},
        {"2024-02-29", Utc(2024, 2, 29), 0},
        {"1969-12-31T23:59:59.999Z", DateTime{-1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value());
        // The two fields are compared separately because == on DateTime ignores the offset and
        // would miss a wrongly parsed zone.
        EXPECT_EQ(parsed->unixMilliseconds, c.instant.unixMilliseconds);
        EXPECT_EQ(parsed->offsetMinutes, c.offsetMinutes);
    }
}

// Each text breaks one rule of the accepted form. Seconds stop at 59, so a leap second is refused,
// and hour 24 is not read as the next midnight. Space is allowed around the whole text but not
// before the zone.
TEST(DateTimeTest, RefusesMalformedAndImpossibleTexts) {
    const char* texts[] = {
        "",
        "garbage",
        "2026-13-01",
        "2026-00-10",
        "2026-02-30",
        "2025-02-29",  // not a leap year
        "1900-02-29",  // nor is a century not divisible by 400
        "2026-12-26T25:00:00Z",
        "2026-12-26T24:00:00Z",
        "2026-12-26T10:60:00Z",
        "2026-12-26T10:00:60Z",
        "2026-12-26T10:00:00.Z",  // a point needs digits
        "2026-12-26T10Z",
        "2026-12-26T10:00:00+15:00",
        "2026-12-26T10:00:00+02:60",
        "2026-12-26T10:00:00+2",
        "2026-12-26T10:00:00 Z",
        "2026-12-26T10:00:00Zjunk",
        "20261226T100000Z",  // basic form
        "2026-1-26",
        "0000-01-01",
        "+2026-12-26",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseIso8601(text).has_value());
    }
}

TEST(DateTimeTest, WritesIso8601AtItsOffset) {
    const DateTime instant = Utc(2026, 12, 26, 10, 0, 0, 7);
    EXPECT_EQ(ToIso8601(instant), "2026-12-26T10:00:00.007Z");
    EXPECT_EQ(ToIso8601(instant.WithOffset(120)), "2026-12-26T12:00:00.007+02:00");
    EXPECT_EQ(ToIso8601(instant.WithOffset(-330)), "2026-12-26T04:30:00.007-05:30");
    // 10:00 minus 11 hours falls on the previous day, so the date has to shift along with the
    // time.
    EXPECT_EQ(ToIso8601(instant.WithOffset(-660)), "2026-12-25T23:00:00.007-11:00");
    EXPECT_EQ(ToIso8601(DateTime{}), "1970-01-01T00:00:00.000Z");
}

// The texts are already in the exact form the writer produces, with three millisecond digits and Z
// for offset 0, so they must come back unchanged. +14:00 is still accepted here, and year 1 is the
// earliest year taken, since year 0 is refused.
TEST(DateTimeTest, TextRoundTrips) {
    const char* texts[] = {"2026-12-26T10:00:00.000Z", "2000-02-29T23:59:59.999+14:00",
                           "1955-11-05T06:15:00.000-08:00", "0001-01-01T00:00:00.000Z"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto parsed = ParseIso8601(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(ToIso8601(*parsed), text);
    }
}

TEST(DateTimeTest, CalendarInUtcAndAtAnOffset) {
    const DateTime instant = ParseIso8601("2026-12-26T23:30:15.250Z").value();
    const CalendarTime utc = instant.UtcCalendar();
    EXPECT_EQ(utc.year, 2026);
    EXPECT_EQ(utc.month, 12);
    EXPECT_EQ(utc.day, 26);
    EXPECT_EQ(utc.hour, 23);
    EXPECT_EQ(utc.minute, 30);
    EXPECT_EQ(utc.second, 15);
    EXPECT_EQ(utc.millisecond, 250);
    EXPECT_EQ(utc.dayOfWeek, 6);  // Saturday

    const CalendarTime east = instant.CalendarAt(60);
    // One hour east, 23:30 becomes 00:30, which moves the day and the weekday but not the instant.
    EXPECT_EQ(east.day, 27);
    EXPECT_EQ(east.hour, 0);
    EXPECT_EQ(east.dayOfWeek, 0);  // Sunday
    EXPECT_EQ(instant.WithOffset(60).LocalCalendar().day, 27);
}

TEST(DateTimeTest, DayOfWeekAcrossTheEpoch) {
    struct Case {
        DateTime instant;
        int dayOfWeek;
    };
    // Days count from 0 for Sunday, and the epoch is 4. One day earlier gives 3. For dates far
    // before 1970 the day count is negative, and a plain % could leave a negative remainder, so
    // the result must be brought back into 0 to 6.
    const Case cases[] = {
        {Utc(1970, 1, 1), 4},    // Thursday
        {Utc(1969, 12, 31), 3},  // Wednesday, before the epoch
        {Utc(2000, 1, 1), 6},    // Saturday
        {Utc(2026, 12, 28), 1},  // Monday
        {Utc(1, 1, 1), 1},       // Monday, proleptic Gregorian
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToIso8601(c.instant));
        EXPECT_EQ(c.instant.UtcCalendar().dayOfWeek, c.dayOfWeek);
    }
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    const DateTime start = Utc(2026, 12, 31, 23, 59, 59);
    const DateTime later = start.AddSeconds(1.5);
    EXPECT_EQ(ToIso8601(later), "2027-01-01T00:00:00.500Z");
    EXPECT_DOUBLE_EQ(SecondsBetween(start, later), 1.5);
    // The result is second argument minus first, so swapping them changes the sign.
    EXPECT_DOUBLE_EQ(SecondsBetween(later, start), -1.5);
    EXPECT_EQ(start.AddSeconds(-86400).UtcCalendar().day, 30);
    EXPECT_LT(start, later);
    EXPECT_EQ(start, start.WithOffset(120));  // same instant, other zone
    EXPECT_EQ(start.AddSeconds(1.5).offsetMinutes, start.offsetMinutes);
}

TEST(DateTimeTest, BadArithmeticIsLoggedOrSaturated) {
    LogCapture capture;
    const DateTime start = Utc(2026, 1, 1);
    // NaN adds nothing: the same instant comes back and an error is logged.
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::quiet_NaN()), start);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "DateTime: cannot add a non-finite number of seconds"));
    // Start is already positive, so adding the largest value would overflow; the sum stops at the
    // maximum instead.
    EXPECT_EQ(start.AddMilliseconds(std::numeric_limits<std::int64_t>::max()).unixMilliseconds,
              std::numeric_limits<std::int64_t>::max());
    // 1e300 seconds does not fit in 64 bits and converting it directly is undefined in C++, so it
    // has to be limited first. A wrapped, negative result would fail here.
    EXPECT_GT(start.AddSeconds(1e300).unixMilliseconds, 0);

    // WithOffset limits an offset that is out of range and warns, while FromCalendar and the
    // parser refuse one.
    EXPECT_EQ(start.WithOffset(2000).offsetMinutes, kMaxOffsetMinutes);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "DateTime: offset of 2000 minutes is out of range"));
}

TEST(DateTimeTest, FromCalendarRefusesImpossibleFields) {
    EXPECT_FALSE(DateTime::FromCalendar(CalendarTime{2026, 2, 29, 0, 0, 0, 0, 0}).has_value());
    EXPECT_FALSE(DateTime::FromCalendar(CalendarTime{2026, 1, 1, 0, 0, 0, 1000, 0}).has_value());
    EXPECT_FALSE(DateTime::FromCalendar(CalendarTime{2026, 1, 1, 0, 0, 0, 0, 0}, 900).has_value());
    const auto local = DateTime::FromCalendar(CalendarTime{2026, 1, 1, 2, 0, 0, 0, 0}, 120);
    ASSERT_TRUE(local.has_value());
    // The fields are read as local time at the given offset: 02:00 at +120 minutes is midnight
    // UTC.
    EXPECT_EQ(local->unixMilliseconds, Utc(2026, 1, 1).unixMilliseconds);
}

}  // namespace
}  // namespace engine
