/*
 * Drives World::Step frame by frame until a frame limit or a stop test ends the run. One driver
 * feeds the same constant dt to the game step and the real clock; the other measures steady_clock
 * time between frame starts and sleeps off the rest of each frame.
 */
#include "engine/core/EngineLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/World.h"

namespace engine {

std::int64_t FixedStepper::Run(World& world, std::int64_t maxFrames, const std::function<bool()>& shouldStop) {
    std::int64_t frames = 0;
    while ((maxFrames <= 0 || frames < maxFrames) && !(shouldStop && shouldStop())) {
        world.Step(m_DeltaTime);
        world.AddRealtime(m_DeltaTime);
        ++frames;
    }
    return frames;
}

std::int64_t LiveLoop::Run(World& world, std::int64_t maxFrames, const std::function<bool()>& shouldStop) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto previous = Clock::now();
    while ((maxFrames <= 0 || frames < maxFrames) && !(shouldStop && shouldStop())) {
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - previous).count();
        previous = now;
        world.AddRealtime(elapsed);
        // Only the game step is capped: after a 2 s stall AddRealtime gets 2 but Step gets 0.25.
        world.Step(std::min(static_cast<float>(elapsed), kMaxDeltaTime));
        ++frames;
        if (m_TargetFrameRate > 0) {
            // Counted from the frame's start, so at 60 fps a frame that worked 10 ms sleeps about
            // 6.7 ms more.
            auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_TargetFrameRate));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return frames;
}

}  // namespace engine
