/*
 * Drops objects from several heights and checks where they stop, how fast they fall, and that they
 * stay put in a world without physics. MakeFalling sets the height and layer mask while the object
 * is inactive, so the component starts from its final setup.
 */
#include "core/FallToFloor.h"

#include "SceneHelperWorld.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::FallToFloor;

class FallToFloorTest : public SceneHelperWorld {
protected:
    FallToFloor& MakeFalling(float height) {
        engine::GameObject& object = world.CreateGameObject("Bones");
        object.GetTransform().SetPosition({0, height, 0});
        object.SetActive(false);
        auto& fall = object.AddComponent<FallToFloor>();
        fall.LayerMask = engine::Layers::GetMask({"Default"});
        object.SetActive(true);
        return fall;
    }
    static float Height(const FallToFloor& fall) { return fall.GetTransform().Position().y; }
};

TEST_F(FallToFloorTest, ItStopsOnceGroundLiesWithinDistanceBelowItsBase) {
    struct Case {
        float start;
        float end;
    };
    // The ray reaches 1.0 below the base and a step is 0.1. From 1.55 the object passes 1.05,
    // still out of reach, and stops at 0.95 after six steps.
    const std::vector<Case> cases = {
        {0.3f, 0.3f},  // the ray of 1.5 from 0.5 above the base already hits
        {0.9f, 0.9f},
        {1.55f, 0.95f},
        {3.05f, 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        FallToFloor& fall = MakeFalling(c.start);
        // The longest fall takes 21 steps of about 0.08 s, or 1.68 s.
        RunFor(2);
        EXPECT_NEAR(Height(fall), c.end, 1e-4f);
        world.Destroy(fall.GetGameObject());
    }
}

TEST_F(FallToFloorTest, ItDropsOneStepFifteenTimesASecond) {
    FallToFloor& fall = MakeFalling(5);
    EXPECT_EQ(Height(fall), 5.0f);
    RunFor(kFrame);
    EXPECT_NEAR(Height(fall), 4.9f, 1e-5f) << "the first step is at start";
    RunFor(0.5f);
    // Steps wait 1/15 s, at least the next 0.02 s frame: four frames a step.
    EXPECT_NEAR(Height(fall), 4.9f - 0.1f * 6, 0.11f);
}

TEST_F(FallToFloorTest, WithoutPhysicsItStaysAndSaysSo) {
    // A separate world, because this test needs one with no physics. The warning is still read
    // from the fixture's log.
    engine::World bare;
    engine::GameObject& object = bare.CreateGameObject("Bones");
    object.GetTransform().SetPosition({0, 3, 0});
    object.AddComponent<FallToFloor>();
    bare.Step(kFrame);
    // Longer than the wait between steps, so a fall would show in the height, and a warning
    // repeated on later steps would raise the count above one.
    bare.Step(0.2f);
    EXPECT_EQ(object.GetTransform().Position().y, 3.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "FallToFloor on Bones: the world has no PhysicsWorld; it stays where it is"),
              1u);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
