/*
 * Runs particle systems frame by frame and checks when they emit, stop and report that they have
 * stopped. MakeSystem sets a one-second, non-looping effect whose particles live for half a
 * second, and notes the world time of each Stopped event in stoppedAt. With frames of an eighth of
 * a second, particle counts and stop times can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Frames of 0.125 s and 8 particles a second: one particle per frame, exactly.
constexpr float kFrame = 0.125f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // The component already plays when these fields are set, but no frame has been stepped, so
    // they govern the whole run. Equal bounds in StartLifetime remove the randomness.
    engine::ParticleSystem& MakeSystem(const std::string& name = "Effect",
                                       engine::Transform* parent = nullptr) {
        auto& system = world.CreateGameObject(name, parent).AddComponent<engine::ParticleSystem>();
        system.Duration = 1;
        system.Loop = false;
        system.StartLifetime = {0.5f, 0.5f};
        system.EmissionRate = 8;
        system.Stopped.Subscribe([this] { stoppedAt.push_back(world.Time().Now()); });
        return system;
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    engine::LogCapture log;
    engine::World world;
    std::vector<float> stoppedAt;
};

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsWhenItsLastParticleDies) {
    auto& system = MakeSystem();
    EXPECT_TRUE(system.IsPlaying()) << "plays on awake";
    // Eight frames are the full second of the duration. Particles live for four frames, so four of
    // the eight emitted remain.
    StepFrames(8);
    EXPECT_EQ(system.ParticleCount(), 4);
    EXPECT_FALSE(system.IsEmitting()) << "the duration is over";
    StepFrames(2);
    EXPECT_TRUE(system.IsPlaying()) << "particles still live";
    EXPECT_TRUE(stoppedAt.empty());
    StepFrames(2);
    ASSERT_EQ(stoppedAt.size(), 1u);
    // The last particle appears at 1.0 s and lives for 0.5 s, so the event comes in frame 12, not
    // when emission ends.
    EXPECT_FLOAT_EQ(stoppedAt.front(), 1.5f);
    EXPECT_TRUE(system.IsStopped());
    StepFrames(8);
    EXPECT_EQ(stoppedAt.size(), 1u);
}

TEST_F(ParticleSystemTest, ALoopingSystemNeverStopsByItself) {
    auto& system = MakeSystem();
    system.Loop = true;
    // Five seconds, or five times the duration. The count stays at four because one particle dies
    // for each new one.
    StepFrames(40);
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_TRUE(stoppedAt.empty());
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndReportsOnceTheParticlesAreGone) {
    auto& system = MakeSystem();
    system.Loop = true;
    StepFrames(3);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    StepFrames(4);
    ASSERT_EQ(stoppedAt.size(), 1u);
    // Stopped after three frames, at 0.375 s; the newest particle dies 0.5 s later.
    EXPECT_FLOAT_EQ(stoppedAt.front(), 0.875f);

    system.Play();
    StepFrames(1);
    // Clearing leaves no particles to wait for, so the event is raised inside this call, without
    // another frame.
    system.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(stoppedAt.size(), 2u) << "clearing stops at once";
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StopActionDisableSwitchesTheObjectOff) {
    auto& system = MakeSystem();
    system.StopAction = engine::ParticleStopAction::Disable;
    // The 12 frames it takes for the last particle to die; the action runs then, not at the end of
    // emission.
    StepFrames(12);
    EXPECT_FALSE(system.GetGameObject().ActiveSelf());
}

TEST_F(ParticleSystemTest, DeactivationClearsWithoutReportingAndPlayOnAwakeRestarts) {
    auto& system = MakeSystem();
    StepFrames(2);
    system.GetGameObject().SetActive(false);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_EQ(system.ParticleCount(), 0);
    // Switching the object off empties the system, but that does not count as a stop to report.
    EXPECT_TRUE(stoppedAt.empty());
    system.GetGameObject().SetActive(true);
    EXPECT_TRUE(system.IsEmitting());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    auto& parent = MakeSystem("Parent");
    parent.PlayOnAwake = false;
    auto& child = MakeSystem("Child", &parent.GetTransform());
    // Both systems were started on creation, so they are cleared first. That leaves parent.Play()
    // as the only thing that can start the child.
    child.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    parent.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    // Passing false keeps the calls to the parent itself, so the child goes on emitting after the
    // parent stops.
    parent.Play(false);
    parent.Stop(false);
    EXPECT_TRUE(child.IsEmitting());
}

TEST_F(ParticleSystemTest, BurstsAndTheParticleCap) {
    auto& system = MakeSystem();
    system.EmissionRate = 0;
    // A burst of 30 at time 0. The rate is zero, so the 20 particles come from the burst alone,
    // cut off by the cap.
    system.Bursts = {{0, 30}};
    system.MaxParticles = 20;
    StepFrames(1);
    EXPECT_EQ(system.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, ParticlesLeaveTheConeWithinItsAngle) {
    auto& system = MakeSystem();
    system.Shape.Angle = 10;
    system.StartSpeed = {4, 4};
    // Emits directly, without stepping a frame, so the velocities are still those given at the
    // start.
    system.Emit(50);
    ASSERT_EQ(system.ParticleCount(), 50);
    for (const engine::Particle& particle : system.Particles()) {
        EXPECT_NEAR(glm::length(particle.Velocity), 4.0f, 1e-4f);
        // The extra 0.01 degrees allows for rounding in particles right at the edge of the cone.
        EXPECT_LE(engine::math::Angle(particle.Velocity, engine::math::kForward), 10.01f);
    }
}

}  // namespace
