// The random props: the wait ranges, the first wait, pauses and placement on free floor.
#include "tests/match/MatchFixture.h"

#include "engine/core/ObjectPool.h"
#include "match/RandomObjectSpawner.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// The template's last path segment is also the pool's name, which Placed relies on when it looks
// for "Explosive Barrel Pool".
constexpr const char* kBarrel = "Templates/Props/Explosive Barrel";

class RandomObjectSpawnerTest : public MatchFixture {
protected:
    const char* FloorLayer() const override { return "Floor"; }

    // Builds a spawner whose first wait is already drawn. The fields are filled in while the
    // prepared objects are still inactive, then everything is activated and one frame is stepped,
    // so start-up sees the test's range and not the defaults. The pauser has to exist as well,
    // because the pause test drives it.
    RandomObjectSpawner& MakeSpawner(float minWait, float maxWait,
                                     std::vector<std::string> objects = {kBarrel}) {
        pauser = &Prepare<Utility::Pauser>("Pauser");
        auto& made = Prepare<RandomObjectSpawner>("Random Objects");
        made.ObjectsToSpawn = std::move(objects);
        made.MinWaitBetweenSpawns = minWait;
        made.MaxWaitBetweenSpawns = maxWait;
        for (engine::GameObject* object : prepared)
            object->SetActive(true);
        Step();
        return made;
    }

    // Finds the props through their pool on each call, since the pool may not exist yet; in that
    // case the result is empty. Inactive children are instances waiting in the pool and do not
    // count as placed.
    std::vector<engine::GameObject*> Placed() {
        std::vector<engine::GameObject*> found;
        if (engine::ObjectPool* pool = engine::ObjectPool::Find(world, "Explosive Barrel Pool")) {
            for (engine::Transform* child : pool->GetTransform().Children())
                if (child->GetGameObject().ActiveSelf())
                    found.push_back(&child->GetGameObject());
        }
        return found;
    }
};

TEST_F(RandomObjectSpawnerTest, RoundFactorShortensTheRangeDownToTwentySeconds) {
    struct Case {
        float factor;
        float min;
        float max;
    };
    // The factor scales both bounds first and the clamp follows. At 0.9 the range 6 to 24 becomes
    // 20 to 24, with only the lower bound raised. At 0.95 the range is 3 to 12; both bounds lie
    // under 20, and the result is 20 to 30, so the range does not collapse to a point.
    for (const Case& c : {Case{0, 60, 240}, Case{0.5f, 30, 120}, Case{0.9f, 20, 24}, Case{0.95f, 20, 30}}) {
        SCOPED_TRACE(c.factor);
        const auto [low, high] =
            RandomObjectSpawner::ClampWaitRange(60 * (1 - c.factor), 240 * (1 - c.factor));
        EXPECT_NEAR(low, c.min, 1e-3f);
        EXPECT_NEAR(high, c.max, 1e-3f);
    }
}

TEST_F(RandomObjectSpawnerTest, FirstObjectComesAfterTheUnadjustedWait) {
    RandomObjectSpawner& spawner = MakeSpawner(60, 240);
    EXPECT_GE(spawner.WaitTime, 60);
    EXPECT_LT(spawner.WaitTime, 240);
    // Copied before stepping, because WaitTime is drawn anew as soon as the object is placed.
    const float due = static_cast<float>(spawner.WaitTime);
    StepTo(due - 0.5f);
    EXPECT_TRUE(Placed().empty());
    StepTo(due + 0.5f);
    ASSERT_EQ(Placed().size(), 1u);
    // Without a round controller the next wait is drawn from the whole range again.
    EXPECT_GE(spawner.WaitTime, 60);
    EXPECT_LT(spawner.WaitTime, 240);
    EXPECT_EQ(spawner.ExplodingObject.Get(), Placed().front());
}

TEST_F(RandomObjectSpawnerTest, PauseDuringTheWaitLengthensIt) {
    // Equal bounds: a wait of exactly 60 s.
    RandomObjectSpawner& spawner = MakeSpawner(60, 60);
    // The pause lasts from 10 to 15 s, so the object due at 60 s comes at 65 s. The two checks sit
    // half a second on either side of that.
    ASSERT_EQ(spawner.WaitTime, 60);
    StepTo(10);
    pauser->PauseAll();
    StepTo(15);
    pauser->ResumeAll();
    StepTo(64.5f);
    EXPECT_TRUE(Placed().empty());
    StepTo(65.5f);
    EXPECT_EQ(Placed().size(), 1u);
    EXPECT_EQ(spawner.PauseDuration, 0) << "the pause was taken into account once";
}

TEST_F(RandomObjectSpawnerTest, ObjectsStandOnFreeFloor) {
    engine::GameObject& wall = world.CreateGameObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 0});
    // The box is 1 m thick in x and 60 m long in z, so its faces lie at x = -0.5 and 0.5.
    wall.AddComponent<engine::BoxCollider>().Size = {1, 2, 60};
    MakeSpawner(20, 20);
    // One object each 20 s makes the sixth due at 120 s; the extra second absorbs frame rounding
    // without reaching the seventh.
    StepTo(20 * 6 + 1);
    const auto placed = Placed();
    ASSERT_EQ(placed.size(), 6u);
    for (engine::GameObject* object : placed) {
        const engine::Vec3 p = object->GetTransform().Position();
        // With the wall's face at 0.5, this asks for about 1 m between the face and each prop's
        // centre.
        EXPECT_GT(std::abs(p.x), 1.49f);
        EXPECT_NEAR(p.y, 0, 0.3f);
    }
}

TEST_F(RandomObjectSpawnerTest, TemplateThatDoesNotLoadIsReported) {
    MakeSpawner(20, 20, {"Templates/Props/Nothing Here"});
    // A single 20 s wait has run out by now, so one failed load gives exactly one error.
    StepTo(21);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "did not load or has no root name"), 1);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
