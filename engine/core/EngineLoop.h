#pragma once
// Drivers of World::Step: the live loop measures real time between frames; the stepper advances by a
// fixed dt, so runs with the same inputs are the same (tests, headless and bot runs).

#include <cstdint>
#include <functional>

namespace engine {

class World;

class FixedStepper {
public:
    explicit FixedStepper(float deltaTime = 1.0f / 60.0f) : m_DeltaTime(deltaTime) {}
    // Steps until shouldStop answers true (checked before each frame) or maxFrames frames ran
    // (0: no limit). Answers the frames run.
    std::int64_t Run(World& world, std::int64_t maxFrames, const std::function<bool()>& shouldStop = {});

private:
    float m_DeltaTime;
};

class LiveLoop {
public:
    // A frame longer than this counts as this long (after a stall the game does not leap ahead).
    static constexpr float kMaxDeltaTime = 0.25f;

    // targetFrameRate <= 0 runs as fast as possible.
    explicit LiveLoop(int targetFrameRate = 60) : m_TargetFrameRate(targetFrameRate) {}
    void SetTargetFrameRate(int rate) { m_TargetFrameRate = rate; }
    std::int64_t Run(World& world, std::int64_t maxFrames, const std::function<bool()>& shouldStop = {});

private:
    int m_TargetFrameRate;
};

}  // namespace engine
