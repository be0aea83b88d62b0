// Timed power-up effects, their expiry across pauses, and pickups.
#include "powerups/PlayerPowerupManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerObject.h"
#include "powerups/SpawnPowerup.h"
#include "tests/player/FakeHud.h"
#include "tests/weapons/ArsenalFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Powerups::PlayerPowerupManager;
// Pairs the call that grants an effect with the query that reports it, so that one loop can put
// every timed effect through the same timeline.
struct Effect {
    const char* name;
    std::function<void(PlayerPowerupManager&, float, Powerups::Powerup&)> pickup;
    std::function<bool(const PlayerPowerupManager&)> active;
};

const Effect kEffects[] = {
    {"double damage", [](auto& m, float d, auto& o) { m.PickupDoubleDamage(d, o); },
     [](const auto& m) { return m.IsDoubleDamage(); }},
    {"double experience", [](auto& m, float d, auto& o) { m.PickupDoubleEXP(d, o); },
     [](const auto& m) { return m.IsDoubleEXP(); }},
    {"invulnerability", [](auto& m, float d, auto& o) { m.PickupInvulnerability(d, o); },
     [](const auto& m) { return m.IsInvulnerable(); }},
    {"rapid fire", [](auto& m, float d, auto& o) { m.PickupRapidFire(d, o); },
     [](const auto& m) { return m.IsRapidFiring(); }},
    {"perfect aim", [](auto& m, float d, auto& o) { m.PickupPerfectAim(d, o); },
     [](const auto& m) { return m.IsPerfectAiming(); }},
};

class PlayerPowerupManagerTest : public ArsenalFixture {
protected:
    // Frames of 0.25 s land exactly on the times the cases name.
    void StepTo(float time) {
        // Stops within half a frame of the target, so a small rounding error cannot cause an extra
        // step. Going from 19.5 to 19.75 takes one step: 19.625 is below the target, then 19.875
        // is not.
        while (Now() + 0.125f < time)
            world.Step(0.25f);
    }

    // Sets the game's flag and calls the manager's hook by hand, as both belong to a pause. World
    // time keeps running meanwhile, which is why StepTo can be used to make a pause last.
    void Pause() {
        Game().IsPaused = true;
        manager->OnPause();
    }
    void Resume() {
        Game().IsPaused = false;
        manager->OnResume();
    }

    void SetUp() override {
        ArsenalFixture::SetUp();
        player = &MakePlayer();
        manager = player->PowerupManager.Get();
    }

    Player* player = nullptr;
    PlayerPowerupManager* manager = nullptr;
};

// At 4 s the first pickup has 6 s left, and the second adds 10, so the effect ends 20 s after the
// start. Restarting the timer instead would end it at 14 s and fail the check at 19.75. Each
// effect has run out before the loop goes on to the next.
TEST_F(PlayerPowerupManagerTest, ASecondPickupAddsItsWholeDuration) {
    for (const Effect& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        const float start = Now();
        effect.pickup(*manager, 10, MakeEffect());
        StepTo(start + 4);
        effect.pickup(*manager, 10, MakeEffect());
        StepTo(start + 19.75f);
        EXPECT_TRUE(effect.active(*manager));
        StepTo(start + 20.25f);
        EXPECT_FALSE(effect.active(*manager));
    }
}

// The first effect ends at 2 s, and the second pickup at 3 s must last until 5. Adding its 2 s to
// the old end would give 4 s, which the check at 4.75 would catch.
TEST_F(PlayerPowerupManagerTest, ExpiryReleasesTheEffectAndALaterPickupStartsFromNow) {
    Powerups::Powerup& first = MakeEffect();
    manager->PickupDoubleDamage(2, first);
    StepTo(3);
    EXPECT_FALSE(manager->ActiveDoubleDamageInstance);
    manager->PickupDoubleDamage(2, MakeEffect());
    StepTo(4.75f);
    EXPECT_TRUE(manager->IsDoubleDamage());
    StepTo(5.25f);
    EXPECT_FALSE(manager->IsDoubleDamage());
}

TEST_F(PlayerPowerupManagerTest, EveryPauseAnEffectSpansLengthensItByThatPause) {
    manager->PickupRapidFire(10, MakeEffect());
    StepTo(2);
    Pause();
    StepTo(7);
    EXPECT_TRUE(manager->ActiveRapidFireInstance) << "nothing expires while paused";
    Resume();
    StepTo(14.75f);
    EXPECT_TRUE(manager->IsRapidFiring()) << "ten seconds plus the 5 s pause";
    Pause();
    StepTo(16);
    Resume();  // 1.25 s more: the effect ends at 16.25, not at 10 + the last pause
    EXPECT_TRUE(manager->IsRapidFiring());
    StepTo(16.25f);
    EXPECT_FALSE(manager->IsRapidFiring());
    EXPECT_FALSE(manager->ActiveRapidFireInstance);
}

// The pause is finished before anything is picked up, so each effect must still last its plain 2
// s. If the manager added its last pause to new effects, they would run for about 32 s.
TEST_F(PlayerPowerupManagerTest, APauseOverBeforeAPickupDoesNotLengthenIt) {
    Pause();
    StepTo(30);  // a long pause, such as an extra-life video
    Resume();
    for (const Effect& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        const float start = Now();
        effect.pickup(*manager, 2, MakeEffect());
        StepTo(start + 1.75f);
        EXPECT_TRUE(effect.active(*manager));
        StepTo(start + 2.25f);
        EXPECT_FALSE(effect.active(*manager));
    }
}

// The 5 s pause moves the end from 2 to 7. Adding it again on the second resume would move the end
// to 12 and leave the effect active at 7.25.
TEST_F(PlayerPowerupManagerTest, ASecondResumeWithoutAPauseMovesNothing) {
    manager->PickupDoubleDamage(2, MakeEffect());
    StepTo(1);
    Pause();
    StepTo(6);
    Resume();  // ends at 7
    Resume();  // not paused: the 5 s pause is not added again
    StepTo(6.75f);
    EXPECT_TRUE(manager->IsDoubleDamage());
    StepTo(7.25f);
    EXPECT_FALSE(manager->IsDoubleDamage());
}

// The pause begins with 1 s left and runs past the original end at 5 s. The manager must keep its
// instance until the resume, which adds the 6 s and moves the end to 11. During the pause only the
// held instance is checked, not whether the effect counts as active.
TEST_F(PlayerPowerupManagerTest, AnEffectThatRanOutDuringAPauseComesBackAfterIt) {
    manager->PickupPerfectAim(5, MakeEffect());
    StepTo(4);
    Pause();
    StepTo(10);
    EXPECT_TRUE(manager->ActivePerfectAimInstance);
    Resume();
    StepTo(10.75f);
    EXPECT_TRUE(manager->IsPerfectAiming());
    StepTo(11.25f);
    EXPECT_FALSE(manager->IsPerfectAiming());
}

// Adds what a pickup needs to reach the player by contact: a collider and rigidbody on the body,
// and a PlayerObject that leads from the body back to its player.
class PickupTest : public PlayerPowerupManagerTest {
protected:
    void SetUp() override {
        PlayerPowerupManagerTest::SetUp();
        hud = &player->GetGameObject().AddComponent<FakeHud>();
        player->HUD = hud;
        engine::GameObject& body = *player->PlayerObject;
        body.AddComponent<engine::CapsuleCollider>();
        body.AddComponent<engine::Rigidbody>().IsKinematic = true;
        body.AddComponent<PlayerObject>().Player = player;
        StepFrames(1);  // the player has read its id
    }

    // Builds a pickup the way a pool supplies one. The configuration is applied right after the
    // object is taken and before any step, so it is in place when the first contact is handled.
    Powerups::SpawnPowerup& MakePickup(const engine::Vec3& at, bool usable, int uses,
                                       std::string prefab = {}) {
        auto config = std::make_shared<Powerups::PowerupScriptableObject>();
        config->Name = usable ? "Grenade" : "DoubleDamage";
        config->Usable = usable;
        config->UseCount = uses;
        config->Prefab = std::move(prefab);
        engine::GameObject& prototype = world.CreateGameObject("Pickup");
        // The prototype is switched off before it gets its trigger, so that only the pooled copy
        // can be collected.
        prototype.SetActive(false);
        prototype.AddComponent<engine::SphereCollider>(0.5f).IsTrigger = true;
        prototype.AddComponent<Powerups::SpawnPowerup>();
        pickups = &engine::ObjectPool::GetOrCreate(world, "Pickups", prototype, {.size = 1});
        auto& pickup =
            *pickups->NextFree(at, engine::math::kIdentity)->GetComponent<Powerups::SpawnPowerup>();
        pickup.SetupFromScriptableObject(config);
        return pickup;
    }

    FakeHud* hud = nullptr;
    engine::ObjectPool* pickups = nullptr;
};

// A usable pickup goes into stock, so the count rises by its two uses while the statistic for used
// power-ups stays at 0. The pickup also takes its object name from the configuration.
TEST_F(PickupTest, UsablePickupsStockGrenadesAndRefreshTheDisplay) {
    Powerups::SpawnPowerup& pickup = MakePickup(engine::Vec3(0), true, 2);
    EXPECT_EQ(pickup.GetGameObject().Name(), "Grenade");
    StepFrames(3);
    EXPECT_EQ(manager->GetGrenadeCount(), 2);
    EXPECT_EQ(hud->grenadeUpdates, 1);
    EXPECT_EQ(pickup.OwningPlayer, "player-1");
    EXPECT_FALSE(pickup.GetGameObject().ActiveSelf());
    EXPECT_EQ(pickups->FreeCount(), 1) << "back in its pool";
    EXPECT_EQ(player->RoundStats.PowerupsUsed, 0);
    manager->ClearPowerups();
    EXPECT_EQ(manager->GetGrenadeCount(), 0);
}

// The opposite of the usable case: nothing is stocked, the use is counted at once and the prefab
// is instantiated. The grenade display is still refreshed once, although the count stays at 0.
TEST_F(PickupTest, OtherPickupsActAtOnceAndCountAPowerupUsed) {
    MakePickup(engine::Vec3(0), false, 0, "Templates/Effects/Explosion");
    StepFrames(3);
    EXPECT_EQ(manager->GetGrenadeCount(), 0);
    EXPECT_EQ(player->RoundStats.PowerupsUsed, 1);
    EXPECT_EQ(hud->grenadeUpdates, 1);
    EXPECT_NE(world.FindGameObject("Explosion"), nullptr) << "the effect object was made";
}

// Guards the other two tests: at 10 m the 0.5 m trigger must not reach the body, so collecting
// depends on contact and not merely on the pickup existing.
TEST_F(PickupTest, PickupsFarAwayAreNotCollected) {
    MakePickup(engine::Vec3(10, 0, 0), true, 2);
    StepFrames(3);
    EXPECT_EQ(manager->GetGrenadeCount(), 0);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
