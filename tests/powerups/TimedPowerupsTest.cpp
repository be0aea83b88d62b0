// The five timed power-ups: registering with the player's manager, the visual on the body, the boost
// and the missing player.
#include "powerups/TimedPowerups.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/ParticleSystem.h"
#include "powerups/PlayerPowerupManager.h"
#include "tests/powerups/PowerupEffectFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Powerups::PlayerPowerupManager;
using Social::Playfab::Models::UserData;

// Describes one power-up as data. The two pointers to members let a single loop set the right
// boost flag and read the right handle in the manager without a branch for each kind.
struct Kind {
    const char* name;
    const char* poolName;
    const char* missingPlayerError;
    // Whether the boost lengthens it by half.
    bool boostLengthens;
    bool UserData::*boosted;
    std::function<bool(const PlayerPowerupManager&)> active;
    engine::Handle<Powerups::Powerup> PlayerPowerupManager::*held;
};

// Double damage has to stay in the first row, because the test of a second use takes that row by
// index and then asks the manager for double damage.
const Kind kKinds[] = {
    {"DoubleDamage", "Double Damage Particle Pool", "No player to give double damage to!", true,
     &UserData::DoubleDamage_Boosted, [](const auto& m) { return m.IsDoubleDamage(); },
     &PlayerPowerupManager::ActiveDoubleDamageInstance},
    {"DoubleExperience", "Double Experience Particle Pool", "No player to give double experience to!", true,
     &UserData::DoubleExperience_Boosted, [](const auto& m) { return m.IsDoubleEXP(); },
     &PlayerPowerupManager::ActiveDoubleExperienceInstance},
    {"Invulnerability", "Invulnerability Particle Pool", "No player to give invulnerability to!", false,
     &UserData::Invulnerability_Boosted, [](const auto& m) { return m.IsInvulnerable(); },
     &PlayerPowerupManager::ActiveInvulnerabilityInstance},
    {"PerfectAim", "PerfectAim Particle Pool", "No player to give perfect aim to!", true,
     &UserData::PerfectAim_Boosted, [](const auto& m) { return m.IsPerfectAiming(); },
     &PlayerPowerupManager::ActivePerfectAimInstance},
    {"RapidFire", "RapidFire Particle Pool", "No player to give rapidfire to!", true,
     &UserData::RapidFire_Boosted, [](const auto& m) { return m.IsRapidFiring(); },
     &PlayerPowerupManager::ActiveRapidFireInstance},
};

class TimedPowerupsTest : public PowerupEffectFixture {
protected:
    // A fresh world per kind would cost more than it shows; each kind runs on its own manager state.
    Powerups::Powerup& Use(const Kind& kind, float duration) {
        // The duration is set before any hook runs, so the effect registers with it. The lambda is
        // wrapped by hand because the component type is deduced from this argument, and that
        // deduction fails on a bare lambda.
        return MakeEffect(kind.name, true,
                          std::function<void(Powerups::Powerup&)>(
                              [duration](Powerups::Powerup& p) { p.Duration = duration; }));
    }
};

// With a 2 s duration the effect and its emission must be over at 2.1 s. The visual remains for
// another 3 s so that its particles can fade, and must be hidden by 5.2 s.
TEST_F(TimedPowerupsTest, EachKindRegistersForItsDurationAndShowsItsVisualOnTheBody) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const float start = Now();
        Powerups::Powerup& effect = Use(kind, 2);
        StepFrames(1);
        EXPECT_TRUE(kind.active(manager()));
        // The parentheses are needed: without them the call to Get would bind to the member
        // pointer instead of the handle it selects.
        EXPECT_EQ((manager().*kind.held).Get(), &effect);
        engine::GameObject* visual = effect.ParticleSystemInstance.Get();
        ASSERT_NE(visual, nullptr);
        EXPECT_EQ(visual->GetTransform().Parent(), &body().GetTransform());
        EXPECT_EQ(visual->GetTransform().LocalPosition(), engine::Vec3(0));
        engine::ObjectPool* pool = engine::ObjectPool::Find(world, kind.poolName);
        ASSERT_NE(pool, nullptr);
        EXPECT_TRUE(pool->Owns(*visual));
        EXPECT_TRUE(visual->GetComponent<engine::ParticleSystem>()->IsPlaying()) << "the visual plays";

        StepUntil(start + 2.1f);
        EXPECT_FALSE(kind.active(manager()));
        EXPECT_FALSE(visual->GetComponent<engine::ParticleSystem>()->IsEmitting()) << "stopped at the end";
        EXPECT_TRUE(effect.GetGameObject().ActiveSelf()) << "the effect object stays";
        StepUntil(start + 5.2f);
        EXPECT_FALSE(visual->ActiveSelf()) << "hidden 3 s after it stopped";
    }
}

// Ten seconds become 15 with the boost, so the effect must be active at 14.9 s and gone at 15.1.
// Invulnerability has its flag set as well but must keep its 10 s.
TEST_F(TimedPowerupsTest, ABoostLengthensEveryKindButInvulnerabilityByHalf) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // Set before the effect is made, so that it is there when the effect starts. Flags from
        // earlier rows stay on, which does no harm because each kind has its own.
        Game().UserData.*kind.boosted = true;
        const float start = Now();
        Powerups::Powerup& effect = Use(kind, 10);
        StepFrames(1);
        const float expected = kind.boostLengthens ? 15.0f : 10.0f;
        EXPECT_FLOAT_EQ(effect.Duration, expected);
        StepUntil(start + expected - 0.1f);
        EXPECT_TRUE(kind.active(manager()));
        StepUntil(start + expected + 0.1f);
        EXPECT_FALSE(kind.active(manager()));
    }
}

// The fixture still has a player with a manager; only the effect lacks one. That makes it possible
// to check that nothing was registered. Each kind logs its own text, so the count of one holds
// although the log is shared by the whole loop.
TEST_F(TimedPowerupsTest, WithoutAPlayerItLogsAndRegistersNothing) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Powerups::Powerup& effect = MakeEffect(kind.name, false);
        StepFrames(1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, kind.missingPlayerError), 1u);
        EXPECT_FALSE(kind.active(manager()));
        EXPECT_FALSE(effect.ParticleSystemInstance);
    }
}

// The second use comes 4 s in, with 6 s left, so the total is 20 s. The first visual stops
// emitting at once and is hidden about 3 s later, which must not touch the second. They have to be
// different objects, since the first is still fading when the second begins.
TEST_F(TimedPowerupsTest, ASecondUseExtendsTheEffectAndRetiresTheFirstVisual) {
    Powerups::Powerup& first = Use(kKinds[0], 10);
    StepFrames(1);
    engine::GameObject* firstVisual = first.ParticleSystemInstance.Get();
    StepFor(4);
    Powerups::Powerup& second = Use(kKinds[0], 10);
    StepFrames(1);
    engine::GameObject* secondVisual = second.ParticleSystemInstance.Get();
    ASSERT_TRUE(firstVisual && secondVisual);
    EXPECT_NE(firstVisual, secondVisual);
    EXPECT_FALSE(firstVisual->GetComponent<engine::ParticleSystem>()->IsEmitting());
    StepFor(3.1f);
    EXPECT_FALSE(firstVisual->ActiveSelf());
    EXPECT_TRUE(secondVisual->ActiveSelf());
    EXPECT_TRUE(secondVisual->GetComponent<engine::ParticleSystem>()->IsEmitting());
    EXPECT_TRUE(manager().IsDoubleDamage()) << "20 s from the first use";
}

// The player is assigned only after the pool has handed out the object, so the effect has to wait
// for its start in the next frame. Registering as soon as it was enabled would be too early to
// know the player.
TEST_F(TimedPowerupsTest, AnEffectTakenFromAPoolActsWhenItStarts) {
    engine::ObjectPool& pool = PoolOf("RapidFire");
    Powerups::Powerup& effect = TakeFromPool(pool, {0, 1, 0});
    EXPECT_FALSE(manager().IsRapidFiring()) << "nothing before its start";
    StepFrames(1);
    EXPECT_TRUE(manager().IsRapidFiring());
    EXPECT_EQ(manager().ActiveRapidFireInstance.Get(), &effect);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
