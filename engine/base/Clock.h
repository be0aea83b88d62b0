#pragma once
// Wall clocks: the real one for the live game and a manual one for tests. Game time (frames, delays,
// routines) never comes from here; these answer only "what date and time is it". The local zone is
// a setting of the clock, so tests and players in any zone see the same behaviour.

#include "engine/base/DateTime.h"

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;

    // An instant with offset 0.
    virtual DateTime UtcNow() const = 0;

    // Minutes east of UTC. An offset beyond +-14:00 is logged and clamped.
    int LocalOffsetMinutes() const { return m_LocalOffsetMinutes; }
    void SetLocalOffsetMinutes(int minutes);

    // UtcNow shown at the local offset.
    DateTime LocalNow() const;

protected:
    WallClock() = default;

private:
    int m_LocalOffsetMinutes = 0;
};

// Reads the system clock. The zone starts as the machine's current offset from UTC (daylight
// saving is not followed afterwards; set it again to change it).
class SystemWallClock final : public WallClock {
public:
    SystemWallClock();
    DateTime UtcNow() const override;

    static int MachineOffsetMinutes();
};

// Stands still until told otherwise; starts at the Unix epoch unless given an instant.
class ManualWallClock final : public WallClock {
public:
    ManualWallClock() = default;
    explicit ManualWallClock(const DateTime& start) { Set(start); }

    DateTime UtcNow() const override { return DateTime{m_UnixMilliseconds, 0}; }

    void Set(const DateTime& instant) { m_UnixMilliseconds = instant.unixMilliseconds; }
    // Negative seconds move the clock back.
    void Advance(double seconds) { m_UnixMilliseconds = UtcNow().AddSeconds(seconds).unixMilliseconds; }

private:
    std::int64_t m_UnixMilliseconds = 0;
};

}  // namespace engine
