/*
 * Checks a wall clock that moves only when told to, so code that depends on time can be tested at
 * chosen instants. Set and Advance change the stored instant, while the zone offset affects only
 * how LocalNow presents it.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

DateTime At(const char* text) {
    // value() throws on text that does not parse, so a mistyped time fails the test instead of
    // giving a wrong instant.
    return ParseIso8601(text).value();
}

TEST(ClockTest, ManualClockStandsStillUntilMoved) {
    ManualWallClock clock(At("2026-12-26T10:00:00+02:00"));
    EXPECT_EQ(ToIso8601(clock.UtcNow()), "2026-12-26T08:00:00.000Z");
    EXPECT_EQ(clock.UtcNow(), clock.UtcNow());

    clock.Advance(90.25);
    EXPECT_EQ(ToIso8601(clock.UtcNow()), "2026-12-26T08:01:30.250Z");
    clock.Advance(-0.25);
    EXPECT_EQ(ToIso8601(clock.UtcNow()), "2026-12-26T08:01:30.000Z");

    clock.Set(At("2027-01-01T00:00:00Z"));
    EXPECT_EQ(ToIso8601(clock.UtcNow()), "2027-01-01T00:00:00.000Z");
    EXPECT_EQ(ToIso8601(ManualWallClock().UtcNow()), "1970-01-01T00:00:00.000Z");
}

TEST(ClockTest, LocalNowIsTheSameInstantAtTheZoneOffset) {
    ManualWallClock clock(At("2026-12-26T23:30:00Z"));
    EXPECT_EQ(clock.LocalOffsetMinutes(), 0);
    clock.SetLocalOffsetMinutes(90);
    const DateTime local = clock.LocalNow();
    // Equality compares instants and ignores the offset: 23:30 plus 90 minutes is 01:00 on the
    // 27th locally, still the 26th in UTC.
    EXPECT_EQ(local, clock.UtcNow());
    EXPECT_EQ(ToIso8601(local), "2026-12-27T01:00:00.000+01:30");
    EXPECT_EQ(local.LocalCalendar().day, 27);
    EXPECT_EQ(clock.UtcNow().LocalCalendar().day, 26);
}

TEST(ClockTest, OutOfRangeZoneIsClampedWithAWarning) {
    LogCapture capture;
    ManualWallClock clock;
    clock.SetLocalOffsetMinutes(-5000);
    // The offset is brought to the nearest limit, keeping its sign, rather than ignored.
    EXPECT_EQ(clock.LocalOffsetMinutes(), -kMaxOffsetMinutes);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "DateTime: offset of -5000 minutes is out of range"));
}

}  // namespace
}  // namespace engine
