/*
 * Registers the scene helper types and then reaches them as scene data does, by type name. One
 * test puts every listed type on a single object and runs it with the fields at their defaults;
 * the other builds an object from JSON and checks values derived from the loaded fields.
 */
#include "core/SceneHelperTypes.h"

#include "SceneHelperWorld.h"
#include "core/FadeObjectTrigger.h"
#include "engine/core/ObjectDocument.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class SceneHelperTypesTest : public SceneHelperWorld {};

TEST_F(SceneHelperTypesTest, ScenesNameEveryHelper) {
    RegisterSceneHelperTypes();
    const std::vector<std::string> names = {
        "FollowTarget",         "FollowTargetOnGround", "FallToFloor",
        "LookAtTarget",         "FaceCamera",           "RandomObjectRotator",
        "SpinOnAxis",           "ScaleAtDistance",      "DelayedAnimationPlayer",
        "DisableOnPlayerEnter", "FadeObjectTrigger",    "LineStickToPoints",
        "GameLeaver",           "GunSlotUnlocker"};
    engine::GameObject& object = world.CreateGameObject("Everything");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(name);
        // Stops the test at an unknown name, because the next line dereferences the pointer.
        ASSERT_NE(type, nullptr);
        EXPECT_NE(object.AddComponent(*type), nullptr);
    }
    // Five frames of 0.02 s, so that the components also run, not just get created, with no
    // references assigned.
    RunFor(0.1f);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

TEST_F(SceneHelperTypesTest, DesignerValuesLoadFromAScene) {
    RegisterSceneHelperTypes();
    const nlohmann::json document = nlohmann::json::parse(R"({"objects": [{
        "name": "Roof Fader",
        "components": [{"type": "FadeObjectTrigger", "FadeTime": 1, "FadeAlpha": 0.5, "FadeFps": 10}]}]})");
    const std::vector<engine::GameObject*> roots =
        engine::ObjectDocument::Build(world, document, *ground.GetScene(), nullptr, "test");
    ASSERT_EQ(roots.size(), 1u);
    auto* fader = roots[0]->GetComponent<Utility::FadeObjectTrigger>();
    ASSERT_NE(fader, nullptr);
    // The values checked below are derived from the loaded ones: FadeAlpha 0.5 becomes the alpha
    // of Transparent, and FadeFps 10 becomes a wait of 1 / 10 = 0.1 s.
    RunFor(kFrame);
    EXPECT_EQ(fader->Transparent, engine::Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(fader->WaitTime, 0.1f);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
