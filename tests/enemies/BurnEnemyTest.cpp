/*
 * Checks burn damage at two levels: BurnableEnemy, which deals the ticks on the enemy, and
 * BurnEnemyOverTime, a pooled effect attached to the enemy that starts such a burn from a gun's
 * values and can spread it when the enemy dies. Hits are collected in damage_ with the id of the
 * player who caused them. Most checks clear that list, start a burn, step the time forward and
 * count the ticks of one id.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/AttackRadius.h"
#include "enemies/BurnEnemyOverTime.h"
#include "enemies/BurnableEnemy.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class BurnEnemyTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildFloor();
    }
    AI::BurnableEnemy& Burnable(AI::Enemy& enemy) {
        return *enemy.GetGameObject().GetComponent<AI::BurnableEnemy>();
    }
    // Counting by player id shows who is credited with a tick, and keeps a refused second burn
    // apart from the running one.
    int Ticks(const std::string& playerId) const {
        int ticks = 0;
        for (const Damage& d : damage_)
            ticks += d.playerId == playerId ? 1 : 0;
        return ticks;
    }

    // A pool of fire effects that explode with their enemy and spread to its neighbours.
    engine::ObjectPool& FirePool() {
        engine::GameObject& prototype = world.CreateGameObject("Fire");
        // The prototype is just the pattern for the pool's copies. It is switched off before the
        // component is added, so that it takes no part in the world itself.
        prototype.SetActive(false);
        auto& fire = prototype.AddComponent<AI::BurnEnemyOverTime>();
        fire.ExplodeOnEnemyDeath = true;
        fire.ExplosionRadius = 6;
        fire.ExplosionDamageMultiplier = 1.5f;
        fire.Mask = engine::Layers::GetMask({"Enemies"});
        return engine::ObjectPool::GetOrCreate(world, "Fire Pool", prototype, {.size = 10});
    }
    // Attaches the effect to the enemy, which is how IsBurning finds it later. The gun's values
    // and the target must both be set before StartDealingDamage, which begins the burn. At 10 s, 1
    // tick per second and 2 damage, a full burn costs 20 health.
    AI::BurnEnemyOverTime& SetOnFire(engine::ObjectPool& pool, AI::Enemy& enemy,
                                     const std::string& playerId) {
        engine::GameObject* object = pool.NextFree(enemy.GetTransform().Position(), engine::math::kIdentity);
        object->GetTransform().SetParent(&enemy.GetTransform(), false);
        auto& fire = *object->GetComponent<AI::BurnEnemyOverTime>();
        Guns::GunScriptableObject gun;
        gun.BurnDuration = 10;
        gun.BurnTicksPerSecond = 1;
        gun.BurnDamagePerTick = 2;
        fire.SetupFromGun(gun, playerId, false);
        fire.SetBurnTarget(enemy.GetBurnTarget());
        fire.StartDealingDamage();
        return fire;
    }
    // Looks for an attached fire effect, not for the IsBurning flag of BurnableEnemy.
    static bool IsBurning(AI::Enemy& enemy) {
        return enemy.GetGameObject().GetComponentInChildren<AI::BurnEnemyOverTime>() != nullptr;
    }
};

TEST_F(BurnEnemyTest, ABurnDealsOneTickPerWaitUntilItsDurationIsUsedUp) {
    struct Case {
        float duration;
        int ticksPerSecond;
        int ticks;
    };
    // ceil(duration x ticks per second); the first tick comes at once.
    const Case cases[] = {{1.0f, 4, 4}, {1.1f, 2, 3}, {0.5f, 3, 2}, {2.0f, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s at " + std::to_string(c.ticksPerSecond));
        AI::Enemy& enemy = Spawn("Slow Enemy", {0, 0, 0}, nullptr);
        damage_.clear();
        const std::string id = "burner" + std::to_string(c.ticksPerSecond);
        EXPECT_TRUE(Burnable(enemy).GetBurned(c.duration, 3, c.ticksPerSecond, id));
        // Checked without a step in between, so the first tick has to happen inside GetBurned.
        EXPECT_EQ(Ticks(id), 1);
        StepTo(Now() + c.duration + 1);
        EXPECT_EQ(Ticks(id), c.ticks);
        EXPECT_FALSE(Burnable(enemy).IsBurning);
        enemy.GetGameObject().SetActive(false);
    }
}

TEST_F(BurnEnemyTest, ASecondBurnOnlyResetsTheTimeLeft) {
    AI::Enemy& enemy = Spawn("Slow Enemy", {0, 0, 0}, nullptr);
    AI::BurnableEnemy& burnable = Burnable(enemy);
    int ended = 0;
    burnable.OnBurnEnd.Subscribe([&] { ++ended; });
    damage_.clear();
    ASSERT_TRUE(burnable.GetBurned(1, 2, 2, "p1"));
    StepTo(Now() + 0.75f);
    // False means that no new burn began. The damage of 50, the rate of 10 and the id "p2" are all
    // dropped, and just the remaining time goes back to 1 s, so the burn now lasts until 1.75 s.
    EXPECT_FALSE(burnable.GetBurned(1, 50, 10, "p2"));
    StepTo(Now() + 2);
    EXPECT_EQ(Ticks("p2"), 0);
    // Ticks at 0, 0.5, then the refreshed second from 0.75: 1, 1.5.
    EXPECT_EQ(Ticks("p1"), 4);
    for (const Damage& d : damage_)
        EXPECT_EQ(d.damage, 2);
    // The refreshed burn is still one burn, so its end is announced once.
    EXPECT_EQ(ended, 1);
}

TEST_F(BurnEnemyTest, PausedTicksAreSkippedAndUseUpNoTime) {
    AI::Enemy& enemy = Spawn("Slow Enemy", {0, 0, 0}, nullptr);
    damage_.clear();
    Burnable(enemy).GetBurned(1, 2, 2, "p1");
    Game().IsPaused = true;
    // The pause is three times as long as the burn. If paused time counted, the burn would be over
    // and the second of its 1 x 2 ticks would never come.
    StepTo(Now() + 3);
    EXPECT_EQ(Ticks("p1"), 1);
    Game().IsPaused = false;
    StepTo(Now() + 2);
    EXPECT_EQ(Ticks("p1"), 2);
}

TEST_F(BurnEnemyTest, ABurnStopsAtTheDeathOfItsEnemy) {
    AI::Enemy& enemy = Spawn("Simple Enemy", {0, 0, 0}, nullptr);
    Step();
    damage_.clear();
    // 40 health at 15 a tick: dead at the third tick, which is the last.
    Burnable(enemy).GetBurned(10, 15, 1, "p1");
    // Ticks come at 0, 1 and 2 s. The burn itself would allow ten, so the count of three below
    // shows that the death ended it.
    StepTo(Now() + 5);
    EXPECT_EQ(Ticks("p1"), 3);
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(BurnEnemyTest, TheFireEffectEndsWithTheBurnAndGoesBackToItsPool) {
    engine::ObjectPool& pool = FirePool();
    AI::Enemy& enemy = Spawn("Slow Enemy", {0, 0, 0}, nullptr);
    AI::BurnEnemyOverTime& fire = SetOnFire(pool, enemy, "p1");
    EXPECT_TRUE(Burnable(enemy).IsBurning);
    // Ten ticks fall at 0 to 9 s and the burn ends at 10 s, so 11 s leaves time for the effect to
    // go back.
    StepTo(Now() + 11);
    EXPECT_FALSE(fire.GetGameObject().ActiveSelf());
    EXPECT_EQ(Ticks("p1"), 10);
    EXPECT_EQ(pool.FreeCount(), pool.TotalCount());
}

TEST_F(BurnEnemyTest, AnExplosionSetsAtMostFiveNeighboursOnFire) {
    engine::ObjectPool& pool = FirePool();
    AI::Enemy& burning = Spawn("Simple Enemy", {0, 0, 0}, nullptr);
    std::vector<AI::Enemy*> neighbours;
    // Eight neighbours stand on a circle of radius 3, about 45 degrees apart and well inside the
    // explosion radius of 6. Distance therefore excludes none of them, and just the limit of five
    // decides.
    for (int i = 0; i < 8; ++i)
        neighbours.push_back(
            &Spawn("Slow Enemy", {3.0f * std::cos(i * 0.785f), 0, 3.0f * std::sin(i * 0.785f)}, nullptr));
    StepTo(4.1f);  // the body colliders are on
    // Only the bodies fill the result slots.
    for (AI::Enemy* enemy : neighbours)
        enemy->AttackRadius->GetGameObject().SetActive(false);
    burning.AttackRadius->GetGameObject().SetActive(false);
    // The dying body is still on when its death is announced; it would take a slot of its own.
    burning.Collider->SetEnabled(false);
    SetOnFire(pool, burning, "p1");
    damage_.clear();

    // Death, blast and spreading all happen within this call; the results are read without another
    // step. A step here could let further burn ticks change the health values checked below.
    burning.TakeDamage(1000, "p1");

    int onFire = 0;
    int damaged = 0;
    for (AI::Enemy* enemy : neighbours) {
        onFire += IsBurning(*enemy) ? 1 : 0;
        damaged += enemy->CurrentHealth < 80 ? 1 : 0;
    }
    EXPECT_EQ(onFire, 5);
    EXPECT_EQ(damaged, 5);
    // ceil(1.5 x 2) for the blast, then the first tick of the new burn.
    for (AI::Enemy* enemy : neighbours) {
        if (IsBurning(*enemy)) {
            // A full 80 health less 3 for the blast and 2 for the first tick leaves 75.
            EXPECT_FLOAT_EQ(enemy->CurrentHealth, 80 - 3 - 2);
        }
    }
    EXPECT_FALSE(IsBurning(burning));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
