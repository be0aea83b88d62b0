// The five bosses as the project's data makes them: configuration, template and animator controller
// together. With the animation system running, the controllers' events deal the damage and end the
// attacks, so a boss next to the player fights on by itself.

#include <gtest/gtest.h>

#include "BossKindFixture.h"
#include "enemies/bosses/Ghoul.h"
#include "enemies/bosses/Mummy.h"
#include "enemies/bosses/Skeleton.h"
#include "enemies/bosses/Spider.h"
#include "enemies/bosses/Vampire.h"
#include "engine/animation/AnimationSystem.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Unlike the other boss kind tests, nothing here calls the attack events by hand. The base set-up
// comes first because it registers the types and builds the floor the bosses are spawned on.
class BossKindAssetsTest : public BossKindFixture {
protected:
    void SetUp() override {
        BossKindFixture::SetUp();
        world.AddSystem<engine::AnimationSystem>(world);
        // The registry's movement jobs give the Mummy its line of sight.
        MakeRegistry();
    }

    // Turns a kind's name into the C++ type SpawnBoss needs as its template argument. A name that
    // matches none of the tests falls through to Vampire, so a new kind needs its own branch here.
    AI::Bosses::BaseBoss& SpawnKind(const std::string& kind, engine::GameObject* target) {
        if (kind == "Ghoul")
            return SpawnBoss<AI::Bosses::Ghoul>(kind, {0, 0, 0}, target);
        if (kind == "Mummy")
            return SpawnBoss<AI::Bosses::Mummy>(kind, {0, 0, 0}, target);
        if (kind == "Skeleton")
            return SpawnBoss<AI::Bosses::Skeleton>(kind, {0, 0, 0}, target);
        if (kind == "Spider")
            return SpawnBoss<AI::Bosses::Spider>(kind, {0, 0, 0}, target);
        return SpawnBoss<AI::Bosses::Vampire>(kind, {0, 0, 0}, target);
    }
};

TEST_F(BossKindAssetsTest, EveryBossFightsThePlayerThroughItsAnimationsAndGoesBackToChasing) {
    const char* kinds[] = {"Ghoul", "Mummy", "Skeleton", "Spider", "Vampire"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        RecordingPlayer& player = MakePlayer({0, 0, 1.5f});
        AI::Bosses::BaseBoss& boss = SpawnKind(kind, &player.GetGameObject());
        EXPECT_EQ(boss.Name(), kind) << "the configuration's name is the registry key";
        EXPECT_TRUE(boss.animator && boss.animator->GetController());
        int returnsToChase = 0;
        boss.OnActiveStateChanged.Subscribe([&returnsToChase](auto from, auto to) {
            // Adds 1 when the boss enters CHASE from another state; a change reported from CHASE
            // to CHASE adds nothing.
            returnsToChase += from != to && to == AI::Bosses::BaseBoss::State::CHASE;
        });
        // The chase starts 4 s after spawning, which leaves about 11 s for attacks on a player 1.5
        // m away.
        StepTo(Now() + 15);
        EXPECT_GT(player.Total(), 0) << "its attack events hit";
        EXPECT_GT(returnsToChase, 0) << "its attack animations end";
        // Both are switched off so that the next kind meets its own player alone.
        boss.GetGameObject().SetActive(false);
        player.GetGameObject().SetActive(false);
    }
    // Counted once after the loop, so a message from one of the five fights fails the test without
    // telling which kind caused it.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "AnimatorController"), 0u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "has no receiver"), 0u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "unknown parameter"), 0u);
}

TEST_F(BossKindAssetsTest, EveryConfigurationLoadsAsItsKindsType) {
    struct Case {
        const char* kind;
        const engine::TypeInfo& type;
    };
    const Case cases[] = {{"Ghoul", AI::Bosses::GhoulScriptableObject::StaticType()},
                          {"Mummy", AI::Bosses::MummyScriptableObject::StaticType()},
                          {"Skeleton", AI::Bosses::SkeletonScriptableObject::StaticType()},
                          {"Spider", AI::Bosses::SpiderScriptableObject::StaticType()},
                          {"Vampire", AI::Bosses::VampireScriptableObject::StaticType()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The type is passed at run time because the table mixes five configuration classes. The
        // assertion after it has to stop the test on a failed load, since the fields are read
        // through the pointer next.
        auto asset = world.Assets().LoadRecord(std::string("Bosses/") + c.kind, c.type);
        ASSERT_TRUE(asset);
        const auto* config = static_cast<const AI::EnemyScriptableObject*>(asset.get());
        EXPECT_EQ(config->Name, c.kind);
        // SpawnBoss depends on this and on the next check: it loads the template named by
        // ModelPrefab and has BossConfigurations make the copy it scales.
        EXPECT_TRUE(world.Assets().LoadTemplate(config->ModelPrefab));
        EXPECT_TRUE(AI::Bosses::BossConfigurations::IsRegistered(*config));
    }
    auto spider = std::static_pointer_cast<const AI::Bosses::SpiderScriptableObject>(BossAsset("Spider"));
    // Ties the length of the list in the asset to the constant in the code, so changing one
    // without the other fails here.
    EXPECT_EQ(spider->Skills.size(),
              static_cast<std::size_t>(AI::Bosses::SpiderScriptableObject::SKILL_COUNT));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
