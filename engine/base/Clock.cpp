/*
 * Derives local time from UtcNow, which each subclass supplies, and a stored offset that the
 * setter keeps in range.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

void WallClock::SetLocalOffsetMinutes(int minutes) {
    // A throwaway DateTime does the clamping, so 900 minutes are stored as 840.
    m_LocalOffsetMinutes = DateTime{}.WithOffset(minutes).offsetMinutes;
}

DateTime WallClock::LocalNow() const {
    return UtcNow().WithOffset(m_LocalOffsetMinutes);
}

SystemWallClock::SystemWallClock() {
    SetLocalOffsetMinutes(MachineOffsetMinutes());
}

DateTime SystemWallClock::UtcNow() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return DateTime{std::chrono::duration_cast<std::chrono::milliseconds>(now).count(), 0};
}

int SystemWallClock::MachineOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return 0;
    // tm_gmtoff is in seconds east of UTC: 7200 becomes 120.
    return int(local.tm_gmtoff / 60);
}

}  // namespace engine
