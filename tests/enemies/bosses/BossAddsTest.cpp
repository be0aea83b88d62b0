/*
 * Exercises the objects a boss brings into the fight: adds summoned at a point, adds with a time
 * limit, a scarab and an egg. SetUp makes the registry and the player first, because SpawnBoss
 * copies the registry pointer into the boss and takes the player as the chase target. A test then
 * spawns a boss, lets a summoner or a pool hand out an object set up with that boss, and moves
 * time forward where the behaviour needs it. Results are read from the registry's lists by kind
 * name, from the add's chaser and from the bars under the shared canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/PausableTimedDisable.h"
#include "enemies/bosses/BossAdd.h"
#include "enemies/bosses/ScarabThrownObject.h"
#include "enemies/bosses/SpawnEnemiesAfterDelay.h"
#include "enemies/bosses/SpawnEnemiesAtLocation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/enemies/bosses/BossFixture.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using AI::Bosses::SpawnEnemiesAtLocation;
using AI::Bosses::Throwables::ScarabThrownObject;
using Utility::SpawnEnemiesAfterDelay;

class BossAddsTest : public BossFixture {
protected:
    // The base set-up has to run first, since it lays the floor and makes the canvas. The registry
    // must exist before a test spawns its boss, or the boss would hold a null one and its adds
    // could not be counted.
    void SetUp() override {
        BossFixture::SetUp();
        MakeRegistry();
        target = &MakePlayer({-8, 0, -8}).GetGameObject();
    }

    // The child stays inactive until prefab, asset, count and particle system are filled in, so
    // the summoner first becomes active with its fields complete. It sits under the boss's
    // transform, which ties it to that boss.
    SpawnEnemiesAtLocation& AddSummoner(TestBoss& boss, const std::string& add, int count) {
        engine::GameObject& child = world.CreateGameObject("Summoner", &boss.GetTransform());
        child.SetActive(false);
        auto& summoner = child.AddComponent<SpawnEnemiesAtLocation>();
        summoner.EnemyPrefab = add;
        summoner.EnemyScriptableObject.path = "Enemies/Test Add";
        summoner.EnemyScriptableObject.asset =
            world.Assets().Load<AI::EnemyScriptableObject>("Enemies/Test Add");
        summoner.EnemiesToSpawn = count;
        summoner.ParticleSystem = &child.AddComponent<engine::ParticleSystem>();
        child.SetActive(true);
        return summoner;
    }
    template <class T>
    T& Take(const std::string& templatePath) {
        // The pool is found again by its name, so a second call with the same path draws from the
        // same single-object pool. That is how the reuse test gets an identical object back after
        // deactivating it.
        engine::ObjectPool& pool = engine::ObjectPool::GetOrCreate(
            world, templatePath + " (test)", world.Assets().LoadTemplate(templatePath), {.size = 1});
        return *pool.NextFree({2, 0, 2}, engine::math::kIdentity)->GetComponent<T>();
    }
    // Bosses are enemies too, so the cast filters them out. Free objects waiting in a pool do not
    // show up here: the zero-add test expects an empty list while the pool is full.
    std::vector<AI::Enemy*> ActiveAdds() const {
        std::vector<AI::Enemy*> found;
        for (AI::Enemy* enemy : world.FindObjectsOfType<AI::Enemy>())
            if (!dynamic_cast<AI::Bosses::BaseBoss*>(enemy))
                found.push_back(enemy);
        return found;
    }
    // Gives 0 both for a kind without a list and for a kind whose list is empty, so a 0 alone does
    // not tell the two apart.
    std::size_t Registered(const std::string& kind) const {
        const auto* list = registry->EnemiesOf(kind);
        return list ? list->size() : 0;
    }

    // The player's object, owned by the world and made anew for each test in SetUp.
    engine::GameObject* target = nullptr;
};

TEST_F(BossAddsTest, SummoningNoAddsOnlyReplaysTheEffect) {
    TestBoss& boss = SpawnBoss({0, 0, 0}, target);
    SpawnEnemiesAtLocation& summoner = AddSummoner(boss, "Templates/Test Add", 0);
    summoner.Spawn();
    EXPECT_TRUE(summoner.ParticleSystem->IsPlaying());
    EXPECT_TRUE(ActiveAdds().empty());
    // A full free count shows that no add was taken and then put back out of sight.
    EXPECT_EQ(summoner.Pool->FreeCount(), SpawnEnemiesAtLocation::POOL_SIZE);
}

TEST_F(BossAddsTest, SummonedAddsLandAroundThePointRegisterAndChaseTheBossTarget) {
    TestBoss& boss = SpawnBoss({0, 0, 0}, target, 3);
    SpawnEnemiesAtLocation& summoner = AddSummoner(boss, "Templates/Test Add", 3);
    // The summoner is moved 6 m away on both axes while the boss stays at the origin, so the
    // position checks below can tell the summoner's place from the boss's.
    summoner.GetTransform().SetPosition({6, 0, 6});
    summoner.Spawn();
    const auto adds = ActiveAdds();
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_EQ(Registered("Test Add"), 3u);
    for (AI::Enemy* add : adds) {
        const engine::Vec3 at = add->GetTransform().Position();
        // Each axis is checked separately, so the accepted area is a square around (6, 6) rather
        // than a circle. The extra 0.01 absorbs rounding.
        EXPECT_LE(std::abs(at.x - 6), summoner.Radius + 0.01f);
        EXPECT_LE(std::abs(at.z - 6), summoner.Radius + 0.01f);
        // Level 2 of the boss's round-3 factors: health 20 x (1 + 2 x 1.5).
        EXPECT_EQ(add->Health(), 80);
        AI::NavMeshAgentFollowTarget* chaser = add->FollowTarget.Get();
        ASSERT_NE(chaser, nullptr);
        EXPECT_EQ(chaser->FollowTarget.Get(), target);
        // No frame has run since Spawn, so the chase is still a pending call and not yet under
        // way.
        EXPECT_TRUE(chaser->IsInvoking(AI::NavMeshAgentFollowTarget::START_CHASING_METHOD_NAME));
        // The agent moves at the asset's unscaled speed.
        EXPECT_FLOAT_EQ(add->Agent->Speed, 2.0f);
    }
}

TEST_F(BossAddsTest, AnAddDeathReachesOnlyTheRegistry) {
    TestBoss& boss = SpawnBoss({0, 0, 0}, target);
    AddSummoner(boss, "Templates/Test Add", 1).Spawn();
    AI::Enemy& add = *ActiveAdds().front();
    EXPECT_EQ(add.OnDie.Count(), 1u);
    EXPECT_EQ(add.OnTakeDamage.Count(), 1u);
    // 1000 is far above the add's health, so one hit kills it. No step follows: the registry must
    // drop the entry during the call itself.
    add.TakeDamage(1000, "player");
    EXPECT_EQ(Registered("Test Add"), 0u);
}

// A pooled add keeps its first subscription; its death still goes to the registry of the boss that
// spawned it last.
TEST_F(BossAddsTest, AReusedAddReportsToItsLatestBossRegistry) {
    TestBoss& first = SpawnBoss({0, 0, 0}, target);
    // MakeRegistry below overwrites the fixture's pointer, so the first registry is kept here for
    // the last check.
    AliveEnemyManager* firstRegistry = registry;
    auto asset = world.Assets().Load<AI::EnemyScriptableObject>("Enemies/Test Add");
    AI::Enemy& add = Take<AI::Enemy>("Templates/Test Add");
    AI::Bosses::BossAdd::Setup(add, first, *asset, {});
    // Deactivating frees the object for its pool without a death, so OnDie does not fire and the
    // first registry keeps its entry.
    add.GetGameObject().SetActive(false);

    // The second registry has to be made before the second boss, which picks up whatever the
    // fixture's pointer holds when it is spawned.
    AliveEnemyManager& secondRegistry = MakeRegistry();
    TestBoss& second = SpawnBoss({4, 0, 4}, target);
    AI::Enemy& again = Take<AI::Enemy>("Templates/Test Add");
    ASSERT_EQ(&again, &add);
    AI::Bosses::BossAdd::Setup(again, second, *asset, {});
    // Two set-ups on one object must still leave a single subscriber. A count of 2 would mean that
    // one death is reported twice.
    EXPECT_EQ(again.OnDie.Count(), 1u);
    EXPECT_EQ(secondRegistry.EnemiesOf("Test Add")->size(), 1u);
    again.TakeDamage(1000, "player");
    EXPECT_TRUE(secondRegistry.EnemiesOf("Test Add")->empty());
    EXPECT_EQ(firstRegistry->EnemiesOf("Test Add")->size(), 1u)
        << "the first life's entry stays: that add was deactivated, not killed";
}

TEST_F(BossAddsTest, ATimedAddShowsItsTimeLeftAndDisappearsWithoutLeavingTheRegistry) {
    TestBoss& boss = SpawnBoss({0, 0, 0}, target);
    AddSummoner(boss, "Templates/Timed Add", 1).Spawn();
    AI::Enemy& add = *ActiveAdds().front();
    auto* lifetime = add.GetGameObject().GetComponent<Utility::PausableTimedDisable>();
    // The leading :: is needed: inside Dunmarch a plain UI would resolve to
    // QuarnSoftware::Dunmarch::UI, and the lookup of the bar's type would stop there.
    auto* bar = dynamic_cast<::QuarnSoftware::UI::Utility::SimpleProgressBar*>(lifetime->ProgressBar.Get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_FLOAT_EQ(bar->GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha, 1);
    const float spawnedAt = Now();
    // The two checks sit 0.1 s before and after the end of the lifetime, five frames of 0.02 s on
    // each side, so rounding to whole frames cannot flip them. The bar runs down, hence a value
    // near 0 just before the end.
    StepTo(spawnedAt + lifetime->DisableTime - 0.1f);
    EXPECT_TRUE(add.GetGameObject().ActiveSelf());
    EXPECT_LT(bar->Progress, 0.1f);
    StepTo(spawnedAt + lifetime->DisableTime + 0.1f);
    EXPECT_FALSE(add.GetGameObject().ActiveSelf());
    // Running out of time only deactivates the add. It is not a death, so the registry still lists
    // it.
    EXPECT_EQ(Registered("Test Add"), 1u);
}

TEST_F(BossAddsTest, AScarabRegistersUnderItsOwnNameWhateverItsConfiguration) {
    TestBoss& boss = SpawnBoss({0, 0, 0}, target);
    ScarabThrownObject& scarab = Take<ScarabThrownObject>("Templates/Test Scarab");
    scarab.Setup(boss);
    // The object's name and the registry key must agree. The zero under "Test Add" then shows that
    // the scarab is not also listed under that kind.
    EXPECT_EQ(scarab.GetGameObject().Name(), ScarabThrownObject::SCARAB_NAME);
    EXPECT_EQ(Registered(ScarabThrownObject::SCARAB_NAME), 1u);
    EXPECT_EQ(Registered("Test Add"), 0u);
    EXPECT_EQ(scarab.TimeleftBar->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_TRUE(scarab.PausableTimedDisable->IsInvoking());
    AI::NavMeshAgentFollowTarget* chaser = scarab.ScarabEnemy->FollowTarget.Get();
    ASSERT_NE(chaser, nullptr);
    EXPECT_EQ(chaser->FollowTarget.Get(), target);
    EXPECT_FALSE(chaser->IsInvoking(AI::NavMeshAgentFollowTarget::START_CHASING_METHOD_NAME))
        << "a scarab chases at once";
    // The bar hangs under the canvas and not under the scarab, so it does not vanish with its
    // owner. It has to be faded out, which the alpha of 0 shows.
    scarab.GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(scarab.TimeleftBar->GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha, 0);
}

TEST_F(BossAddsTest, AnEggHatchesWhenItsBarCompletesOneAddPerFrame) {
    TestBoss& boss = SpawnBoss({0, 0, 0}, target);
    SpawnEnemiesAfterDelay& egg = Take<SpawnEnemiesAfterDelay>("Templates/Test Egg");
    const float laidAt = Now();
    egg.Setup(boss);
    std::vector<std::int64_t> hatchFrames;
    std::vector<float> hatchTimes;
    // The time limit leaves one second beyond the delay, so an egg that does not hatch ends the
    // loop and fails on the count instead of hanging the test.
    while (Now() < laidAt + egg.SpawnDelay + 1 && egg.GetGameObject().ActiveSelf()) {
        const std::size_t before = ActiveAdds().size();
        Step();
        // Records one entry for each add that appeared in this step. Two adds in one frame would
        // store the same frame number twice and fail the checks for consecutive frames.
        for (std::size_t i = before; i < ActiveAdds().size(); ++i) {
            hatchFrames.push_back(world.Time().FrameCount());
            hatchTimes.push_back(Now());
        }
    }
    ASSERT_EQ(hatchFrames.size(), 3u);
    // Two frames are 0.04 s, room for the hatch to fall on a whole frame after the delay.
    EXPECT_NEAR(hatchTimes[0], laidAt + egg.SpawnDelay, 2 * kFrame);
    EXPECT_EQ(hatchFrames[1], hatchFrames[0] + 1);
    EXPECT_EQ(hatchFrames[2], hatchFrames[1] + 1);
    EXPECT_EQ(Registered("Test Add"), 3u);
    EXPECT_FALSE(egg.GetGameObject().ActiveSelf());
    for (AI::Enemy* add : ActiveAdds())
        EXPECT_EQ(add->HealthBarLookAtTarget.Get(), boss.HealthBarLookAtTarget.Get());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
