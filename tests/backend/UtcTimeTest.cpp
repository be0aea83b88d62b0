/*
 * Checks the conversion between civil UTC dates and milliseconds, the ISO 8601 text and the
 * numbering of weeks.
 */
#include "backend/UtcTime.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(UtcTimeTest, FormatsCivilTimes) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* text;
    };
    // The dates cover the epoch, a leap day and the day after the leap day of a century year.
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, "1970-01-01T00:00:00Z"},
        {2024, 2, 29, 23, 59, 59, "2024-02-29T23:59:59Z"},
        {2000, 3, 1, 12, 30, 5, "2000-03-01T12:30:05Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            UtcTime::FormatIso8601(UtcTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second)),
            c.text);
    }
}

TEST(UtcTimeTest, WeeksStartOnMondayAtMidnight) {
    // 13 May 2024 is a Monday. One millisecond earlier belongs to the previous week, and the last
    // second of Sunday the 19th still to this one. The epoch fell on a Thursday, so dividing by
    // the length of a week without an offset would fail here.
    std::int64_t monday = UtcTime::FromCivil(2024, 5, 13);
    EXPECT_EQ(UtcTime::WeekStartMs(UtcTime::WeekIndex(monday)), monday);
    EXPECT_EQ(UtcTime::WeekIndex(monday - 1), UtcTime::WeekIndex(monday) - 1);
    EXPECT_EQ(UtcTime::WeekIndex(UtcTime::FromCivil(2024, 5, 19, 23, 59, 59)), UtcTime::WeekIndex(monday));
    EXPECT_EQ(UtcTime::FormatIso8601(UtcTime::WeekStartMs(UtcTime::WeekIndex(monday) + 1)),
              "2024-05-20T00:00:00Z");
}

}  // namespace
}  // namespace backend
