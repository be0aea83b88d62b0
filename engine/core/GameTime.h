#pragma once
// The game clock: seconds since the world started, advanced once per frame. Nothing stops it;
// pause-aware components shift their own deadlines instead.

#include <cstdint>

namespace engine {

class GameTime {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    // Frame time, or the time of the fixed step while physics-step hooks and physics run.
    float Now() const { return static_cast<float>(m_InFixedStep ? m_FixedTime : m_Time); }
    double NowPrecise() const { return m_InFixedStep ? m_FixedTime : m_Time; }
    float DeltaTime() const { return m_InFixedStep ? m_FixedDeltaTime : m_DeltaTime; }
    float FixedDeltaTime() const { return m_FixedDeltaTime; }
    float FixedTime() const { return static_cast<float>(m_FixedTime); }
    // Frames completed before the current one; 0 during the first frame.
    std::int64_t FrameCount() const { return m_FrameCount; }
    bool InFixedStep() const { return m_InFixedStep; }
    // The frame being run, or between frames the one that last ran (-1 before the first): work asked
    // for between frames counts as asked for at the end of the previous frame.
    std::int64_t CurrentFrame() const { return m_InStep ? m_FrameCount : m_FrameCount - 1; }
    // Seconds since start measured on the real clock by the live loop (game time in tests).
    double RealtimeSinceStartup() const { return m_Realtime; }

private:
    friend class World;
    double m_Time = 0;
    double m_FixedTime = 0;
    float m_DeltaTime = 0;
    float m_FixedDeltaTime = kDefaultFixedDeltaTime;
    std::int64_t m_FrameCount = 0;
    bool m_InFixedStep = false;
    bool m_InStep = false;
    double m_Realtime = 0;
};

}  // namespace engine
