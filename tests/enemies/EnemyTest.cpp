/*
 * Follows an enemy from its spawn through damage and death to its return to the pool and its
 * reuse. Most tests spawn through the fixture, hit the enemy with TakeDamage, and then read the
 * recorded deaths and damage, the animator triggers and the health bar. Effects that come later,
 * such as the collider switching on or the object going inactive, are reached by stepping the
 * world clock. No registry is made here, so the enemies are exercised without it.
 */
#include <gtest/gtest.h>

#include "AnimatorProbe.h"
#include "EnemyFixture.h"
#include "core/FaceCamera.h"
#include "enemies/AttackRadius.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// The floor is built in SetUp because an enemy's agent needs a mesh under it when it is spawned.
class EnemyTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildFloor();
    }

    // An enemy with probes on its model and health bar.
    AI::Enemy& SpawnWithProbes(const std::string& kind = "Simple Enemy", int level = 1) {
        // Spawn already sends one hit of zero damage, so damage_ holds an entry when this returns.
        // Tests that count reports clear it first.
        AI::Enemy& enemy = Spawn(kind, {0, 0, 0}, nullptr, level);
        if (!enemy.animator)
            enemy.animator = &AddAnimatorProbe(enemy.GetGameObject());
        // The function returns a reference, so a fatal gtest assertion cannot be used in it. The
        // expectation records the failure and the throw below keeps a null bar from being
        // dereferenced.
        EXPECT_TRUE(enemy.HealthProgressBar) << "the kind's template has no health bar";
        if (!enemy.HealthProgressBar)
            throw std::runtime_error("no health bar");
        if (!enemy.HealthBarAnimator)
            enemy.HealthBarAnimator = &AddAnimatorProbe(enemy.HealthProgressBar->GetGameObject());
        return enemy;
    }
    float Bar(const AI::Enemy& enemy) const { return enemy.HealthProgressBar->Progress; }
};

// The kind has 40 health and 5 damage. Round 5 gives 40 x 1.5 = 60 and ceil(5 x 1.25) = 7, and
// CurrentHealth has to start at the scaled maximum.
TEST_F(EnemyTest, SetUpFromTheKindScaledForTheRound) {
    struct Case {
        int level;
        int health;
        int damage;
    };
    // The linear multiplier gives 0.1 health and 0.05 damage per round; round 1 counts as round 0.
    const Case cases[] = {{1, 40, 5}, {5, 60, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.level));
        AI::Enemy& enemy = Spawn("Simple Enemy", {0, 0, 0}, nullptr, c.level);
        EXPECT_EQ(enemy.Name(), "Simple Enemy");
        EXPECT_EQ(enemy.Health(), c.health);
        EXPECT_FLOAT_EQ(enemy.CurrentHealth, static_cast<float>(c.health));
        EXPECT_EQ(enemy.Damage, c.damage);
        EXPECT_EQ(enemy.EnemyDataType, "BasicZombieKills");
        EXPECT_FLOAT_EQ(enemy.MinimumSpeed, enemy.Speed - 1);
        EXPECT_EQ(enemy.AttackTriggers, std::vector<std::string>{"Attack1"});
    }
}

// Create resets the variant count to 1, and enemies are spawned from such a clone. Setting up
// straight from a kind with three variants yields three triggers, so the limit comes from the
// clone and not from the enemy. Each setup replaces the trigger list instead of adding to it.
TEST_F(EnemyTest, ASpawnedEnemyHasOneAttackTriggerWhateverItsKindSays) {
    AI::EnemyScriptableObject kind = *Kind("Simple Enemy")->Create();
    kind.NumberOfAttackVariants = 3;
    AI::Enemy& enemy = SpawnWithProbes();

    enemy.SetupFromScriptableObject(*kind.Create());
    EXPECT_EQ(enemy.AttackTriggers, std::vector<std::string>{"Attack1"});
    enemy.SetupFromScriptableObject(kind);
    EXPECT_EQ(enemy.AttackTriggers, (std::vector<std::string>{"Attack1", "Attack2", "Attack3"}));
}

TEST_F(EnemyTest, ZeroDamageAtFullHealthRaisesTheEventWithoutFadingIn) {
    AI::Enemy& enemy = SpawnWithProbes();
    // The hit of zero damage during the spawn may have touched this trigger, so it is cleared
    // before the call under test.
    enemy.HealthBarAnimator->ResetTrigger("FadeIn");
    damage_.clear();

    enemy.TakeDamage(0, "");

    ASSERT_EQ(damage_.size(), 1u);
    EXPECT_EQ(damage_[0].damage, 0);
    EXPECT_FALSE(enemy.HealthBarAnimator->IsTriggerSet("FadeIn"));
    EXPECT_FLOAT_EQ(Bar(enemy), 1.0f);
    enemy.TakeDamage(10, "p1");
    EXPECT_TRUE(enemy.HealthBarAnimator->IsTriggerSet("FadeIn"));
    // 30 of 40 health left.
    EXPECT_FLOAT_EQ(Bar(enemy), 0.75f);
}

// Hits of zero are reported like the others, in call order. The sum is 20, which leaves 20 of 40
// health and keeps the enemy alive throughout.
TEST_F(EnemyTest, EveryDamageCallOfALivingEnemyIsReported) {
    AI::Enemy& enemy = SpawnWithProbes();
    damage_.clear();
    const std::vector<int> hits = {0, 7, 0, 13};
    for (int hit : hits)
        enemy.TakeDamage(hit, "p1");
    ASSERT_EQ(damage_.size(), hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(damage_[i].damage, hits[i]);
        EXPECT_EQ(damage_[i].playerId, "p1");
    }
    EXPECT_FLOAT_EQ(enemy.CurrentHealth, 20);
}

// The hit equals the full health of 40, so this covers the boundary where nothing is left over.
// The position is read before the hit and must reach the listener unchanged.
TEST_F(EnemyTest, DamageToExactlyZeroKillsOnceWithTheKillerAndPosition) {
    AI::Enemy& enemy = SpawnWithProbes();
    enemy.GetTransform().SetPosition({3, 1, 2});
    const engine::Vec3 where = enemy.GetTransform().Position();

    enemy.TakeDamage(40, "killer");

    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].playerId, "killer");
    EXPECT_EQ(deaths[0].position, where);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_FLOAT_EQ(enemy.CurrentHealth, 0);
    EXPECT_FLOAT_EQ(Bar(enemy), 0);
    EXPECT_TRUE(enemy.animator->IsTriggerSet("Die"));
    EXPECT_TRUE(enemy.HealthBarAnimator->IsTriggerSet("FadeOut"));
}

// The first hit exceeds the health by 10, yet the health stops at 0. After that even a negative
// amount must not revive the enemy, and calling Die directly must not raise a second death.
TEST_F(EnemyTest, ADeadEnemyIgnoresFurtherDamageAndHealing) {
    AI::Enemy& enemy = SpawnWithProbes();
    enemy.TakeDamage(50, "killer");
    damage_.clear();

    struct Case {
        int damage;
        const char* what;
    };
    const Case cases[] = {{10, "damage"}, {0, "zero damage"}, {-30, "healing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy.TakeDamage(c.damage, "other");
        EXPECT_EQ(deaths.size(), 1u);
        EXPECT_TRUE(damage_.empty());
        EXPECT_FLOAT_EQ(enemy.CurrentHealth, 0);
    }
    enemy.Die("other");
    EXPECT_EQ(deaths.size(), 1u);
}

// The first frame runs after the death here, so whatever an enemy does in it must not refill the
// health or bring it back to life.
TEST_F(EnemyTest, AnEnemyKilledBeforeItsFirstFrameStaysDead) {
    AI::Enemy& enemy = SpawnWithProbes();
    enemy.TakeDamage(100, "p1");
    Step();
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_FLOAT_EQ(enemy.CurrentHealth, 0);
    enemy.TakeDamage(100, "p2");
    EXPECT_EQ(deaths.size(), 1u);
    StepTo(4.2f);
    EXPECT_FALSE(enemy.Collider->Enabled());
}

// The shutdown has stages: collider, attack radius and agent go off within the damage call, the
// post-death action runs between 0.7 and 0.8 s later, and the object is inactive by 1.52 s. The
// enemy first lives until 4.5 s so that its parts are really on before they are switched off.
TEST_F(EnemyTest, DeathSwitchesEverythingOffAndReturnsToThePoolLater) {
    AI::Enemy& enemy = SpawnWithProbes();
    int postDeathActions = 0;
    enemy.PostDieAction.AddListener([&] { ++postDeathActions; });
    StepTo(4.5f);
    ASSERT_TRUE(enemy.Collider->Enabled());
    ASSERT_TRUE(enemy.AttackRadius->Enabled());

    enemy.TakeDamage(40, "killer");
    const float died = Now();
    EXPECT_FALSE(enemy.Collider->Enabled());
    EXPECT_FALSE(enemy.AttackRadius->Enabled());
    EXPECT_FALSE(enemy.Agent->Enabled());

    StepTo(died + 0.7f);
    EXPECT_EQ(postDeathActions, 0);
    StepTo(died + 0.8f);
    EXPECT_EQ(postDeathActions, 1);
    EXPECT_TRUE(enemy.GetGameObject().ActiveSelf());
    StepTo(died + 1.52f);
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
    EXPECT_FALSE(enemy.HealthProgressBar->GetGameObject().ActiveSelf());
    // The pool was made with a size of 3, so a full count means the enemy is back in it.
    EXPECT_EQ(engine::ObjectPool::Find(world, "Simple Enemy")->FreeCount(), 3);
}

// The enemy dies at 1 s, while the call that switches its collider on is still pending. Death has
// to cancel that call, or a corpse would become solid again.
TEST_F(EnemyTest, DyingBeforeTheSpawnAnimationEndsKeepsTheColliderOff) {
    AI::Enemy& enemy = SpawnWithProbes();
    StepTo(1);
    enemy.TakeDamage(100, "killer");
    StepTo(1.4f);
    EXPECT_FALSE(enemy.Collider->Enabled());
    // Past the spawn animation time of the enable: the cancelled call did not come.
    StepTo(4.2f);
    EXPECT_FALSE(enemy.Collider->Enabled());
    EXPECT_FALSE(enemy.AttackRadius->Enabled());
}

// Spawn subscribes only when an event has no listener, so the listener from the first life must
// survive the pool. A single recorded death in the second life shows it was neither lost nor
// doubled.
TEST_F(EnemyTest, AReusedEnemyKeepsItsFirstSubscriptionAndLivesAgain) {
    AI::Enemy& first = Spawn("Simple Enemy", {0, 0, 0}, nullptr);
    first.TakeDamage(100, "p1");
    StepTo(1.6f);
    ASSERT_FALSE(first.GetGameObject().ActiveSelf());

    // The pool hands out its free objects in order; spawn until the first one comes back.
    AI::Enemy* again = nullptr;
    // Three spawns are enough, because the pool holds three objects and all of them are free
    // again.
    for (int i = 0; i < 3 && again != &first; ++i)
        again = &Spawn("Simple Enemy", {0, 0, 0}, nullptr);
    ASSERT_EQ(again, &first);
    EXPECT_FALSE(first.IsDead());
    EXPECT_EQ(first.OnDie.Count(), 1u);
    EXPECT_EQ(first.OnTakeDamage.Count(), 1u);

    deaths.clear();
    first.TakeDamage(100, "p2");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].playerId, "p2");
}

// The kind has 80 health: 30 damage leaves 50, and the burn takes 5 more at once, before any frame
// is stepped. Slowing acts on the agent's speed, while the enemy's own Speed stays as the
// reference.
TEST_F(EnemyTest, TheWeaponsReachTheEnemyThroughItsTargetInterfaces) {
    AI::Enemy& enemy = SpawnWithProbes("Slow Enemy");
    Step();
    auto* target = enemy.GetGameObject().GetComponent<Guns::EnemyTarget>();
    ASSERT_EQ(target, &enemy);
    EXPECT_EQ(target->GetEnemyDataType(), "SlowZombieKills");
    EXPECT_FLOAT_EQ(target->GetRadius(), 0.5f);

    target->TakeDamage(30, "p1");
    EXPECT_EQ(target->GetHealth(), 50);
    ASSERT_TRUE(target->GetSlowTarget());
    target->GetSlowTarget()->GetSlowed(0.5f, true);
    ASSERT_TRUE(target->GetBurnTarget());
    target->GetBurnTarget()->GetBurned(1, 5, 1, "p2");
    EXPECT_EQ(target->GetHealth(), 45);
    StepTo(Now() + 0.3f);
    EXPECT_LT(enemy.Agent->Speed, enemy.Speed);
}

// This enemy is built by hand, with no pool, kind or attack radius. Its death must still raise the
// event and deactivate the object after the usual delay.
TEST_F(EnemyTest, DeathWithoutAnAttackRadiusWarnsAndGoesOn) {
    engine::GameObject& object = world.CreateGameObject("Radiusless");
    AI::Enemy& enemy = object.AddComponent<AI::Enemy>();
    int died = 0;
    enemy.OnDie.Subscribe([&](AI::Enemy&, const std::string&, const engine::Vec3&) { ++died; });

    enemy.TakeDamage(500, "p1");

    EXPECT_EQ(died, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing attack radius on enemy: Radiusless"));
    StepTo(1.6f);
    EXPECT_FALSE(object.ActiveSelf());
}

// With a fixed camera the facing component is switched off and is not given the camera. Both cases
// share one world, so each ends by killing its enemy and measures the delay from the current time.
TEST_F(EnemyTest, TheHealthBarGoesUnderTheCanvasFacingTheCamera) {
    struct Case {
        bool fixedCamera;
        bool faces;
    };
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixedCamera ? "fixed camera" : "turning camera");
        Game().IsFixedCamera = c.fixedCamera;
        AI::Enemy& enemy = SpawnWithProbes();
        engine::GameObject& bar = enemy.HealthProgressBar->GetGameObject();
        if (!enemy.HealthBarFaceCamera)
            enemy.HealthBarFaceCamera = &bar.AddComponent<Utility::FaceCamera>();
        engine::GameObject& canvas = world.CreateGameObject("Health Bar Canvas");
        engine::GameObject& camera = world.CreateGameObject("Camera");
        enemy.HealthBarLookAtTarget = &camera;

        enemy.SetupHealthBar(&canvas.GetTransform());

        EXPECT_EQ(bar.GetTransform().Parent(), &canvas.GetTransform());
        EXPECT_EQ(enemy.HealthBarFaceCamera->Enabled(), c.faces);
        EXPECT_EQ(enemy.HealthBarFaceCamera->ObjectToFace.Get() == &camera, c.faces);
        // The bar now hangs under the canvas, so deactivating the enemy does not hide it through
        // the hierarchy; the death has to do that separately.
        enemy.TakeDamage(100, "p1");
        StepTo(Now() + 1.6f);
        EXPECT_FALSE(bar.ActiveSelf()) << "the bar goes with its enemy";
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
