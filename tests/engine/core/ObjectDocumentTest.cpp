/*
 * Checks how JSON documents, templates and live objects are turned into new objects in a World.
 * Fields are set before the creation hook runs, which Link proves by noting the Speed it sees
 * there. References are written as ids; ids inside a template belong to each instance and are
 * reached from outside as instance/id. Bad entries are logged and skipped while the rest is built.
 * SetUp registers Link and Recorder first because documents name component types by string.
 */
#include "engine/core/ObjectDocument.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "TempAssets.h"
#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

using testing_support::Recorder;

namespace {

class Link : public engine::Component {
    DUNMARCH_COMPONENT(Link)
public:
    engine::Handle<engine::GameObject> Target;
    // Typed to a component, though documents refer to objects; the referred object's Recorder is
    // looked up.
    engine::Handle<Recorder> Listener;
    float Speed = 1;
    // Stays -1 until the creation hook runs, and isn't registered as a field.
    float speedSeenAtCreate = -1;

protected:
    void OnCreate() override { speedSeenAtCreate = Speed; }
};

const engine::TypeInfo& Link::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<Link, engine::Component>("Link", [](auto& t) {
        t.Field("Target", &Link::Target).Field("Listener", &Link::Listener).Field("Speed", &Link::Speed);
    });
    return type;
}

struct ObjectDocumentTest : ::testing::Test {
    testing_support::TempAssets assets;
    engine::World world{engine::WorldConfig{assets.Root()}};
    void SetUp() override {
        engine::TypeRegistry::Global().Add<Recorder>();
        engine::TypeRegistry::Global().Add<Link>();
        // One root with a Link and a Recorder, and a child 1.8 above it. The Link refers to the
        // child, which comes later in the document, and through Listener to its own object.
        assets.WriteJson("Templates/Enemy.json",
                         {{"objects",
                           {{{"id", "root"},
                             {"name", "Enemy"},
                             {"layer", "Enemies"},
                             {"components", {{{"type", "Link"}, {"Target", {{"ref", "head"}}}, {"Speed", 3.5},
                                              {"Listener", {{"ref", "root"}}}},
                                             {{"type", "Recorder"}, {"Label", "enemy"}}}},
                             {"children", {{{"id", "head"}, {"name", "Head"}, {"position", {0, 1.8, 0}}}}}}}}});
    }
};

TEST_F(ObjectDocumentTest, TemplatesResolveReferencesAndSetFieldsBeforeHooks) {
    auto source = world.Assets().LoadTemplate("Templates/Enemy");
    engine::GameObject* enemy = world.Instantiate(source, {5, 0, 0}, engine::math::Euler(0, 90, 0));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Name(), "Enemy");
    EXPECT_EQ(enemy->Layer(), engine::Layers::NameToLayer("Enemies"));
    Link* link = enemy->GetComponent<Link>();
    ASSERT_NE(link, nullptr);
    // The hook saw 3.5 and not the default 1, so fields were set before it ran.
    EXPECT_FLOAT_EQ(link->speedSeenAtCreate, 3.5f);
    ASSERT_TRUE(link->Target);
    EXPECT_EQ(link->Target->Name(), "Head");
    // Head's local (0, 1.8, 0) lies on the yaw axis, so the 90 degree turn leaves it at (5, 1.8,
    // 0) in the world.
    EXPECT_NEAR(link->Target->GetTransform().Position().y, 1.8f, 1e-5);
    EXPECT_NEAR(link->Target->GetTransform().Position().x, 5.0f, 1e-5);
    // A reference to an object answers its component of the wanted type.
    EXPECT_EQ(link->Listener.Get(), enemy->GetComponent<Recorder>());
}

TEST_F(ObjectDocumentTest, SceneEntriesOverrideTemplateValues) {
    nlohmann::json scene = {{"objects",
                             {{{"template", "Templates/Enemy"},
                               {"id", "boss"},
                               {"name", "Boss"},
                               {"components", {{{"type", "Link"}, {"Speed", 9}}}}},
                              {{"name", "Spawner"}, {"components", {{{"type", "Link"}, {"Target", {{"ref", "boss"}}}}}}}}}};
    auto roots = engine::ObjectDocument::Build(world, scene, world.Scenes().ActiveScene(), nullptr, "test");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Boss");
    // The scene's Link entry is merged into the template's Link: Speed goes from 3.5 to 9 and no
    // second Link is added.
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<Link>()->Speed, 9.0f);
    EXPECT_EQ(roots[0]->GetComponents<Link>().size(), 1u);
    // The id given to the template entry stands for the instance's root object.
    EXPECT_EQ(roots[1]->GetComponent<Link>()->Target.Get(), roots[0]);
}

TEST_F(ObjectDocumentTest, ASceneReachesInsideATemplateInstanceByItsId) {
    nlohmann::json scene = {{"objects",
                             {{{"template", "Templates/Enemy"}, {"id", "boss"}},
                              {{"template", "Templates/Enemy"}, {"id", "minion"}},
                              {{"name", "Camera"},
                               {"components", {{{"type", "Link"}, {"Target", {{"ref", "boss/head"}}},
                                                {"Listener", {{"ref", "minion/root"}}}}}}}}}};
    engine::LogCapture log;
    auto roots = engine::ObjectDocument::Build(world, scene, world.Scenes().ActiveScene(), nullptr, "test");
    ASSERT_EQ(roots.size(), 3u);
    Link* camera = roots[2]->GetComponent<Link>();
    ASSERT_TRUE(camera->Target);
    EXPECT_EQ(camera->Target->Name(), "Head");
    // Both instances have a head; the boss prefix must pick the one under roots[0].
    EXPECT_EQ(camera->Target->GetTransform().Parent(), &roots[0]->GetTransform());
    EXPECT_EQ(camera->Listener.Get(), roots[1]->GetComponent<Recorder>());
    // Each instance keeps resolving its own inner references.
    EXPECT_EQ(roots[1]->GetComponent<Link>()->Target->GetTransform().Parent(), &roots[1]->GetTransform());
    // The inner ids stay private without the instance's prefix.
    nlohmann::json unprefixed = {
        {"objects", {{{"template", "Templates/Enemy"}, {"id", "boss"}},
                     {{"name", "Camera"}, {"components", {{{"type", "Link"}, {"Target", {{"ref", "head"}}}}}}}}}};
    auto second = engine::ObjectDocument::Build(world, unprefixed, world.Scenes().ActiveScene(), nullptr, "test");
    EXPECT_FALSE(second[1]->GetComponent<Link>()->Target);
    // The capture also covers the first build, so a count of one shows that all its prefixed
    // references resolved.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "unresolved reference"), 1u);
}

TEST_F(ObjectDocumentTest, BadEntriesAreReportedAndSkipped) {
    engine::LogCapture log;
    nlohmann::json scene = {{"objects",
                             {{{"name", "a"},
                               {"layer", "NoSuchLayer"},
                               {"components", {{{"type", "Nope"}}, {{"type", "Link"}, {"Speed", "fast"}, {"Target", {{"ref", "missing"}}}}}}},
                              {{"template", "Templates/Missing"}}}}};
    auto roots = engine::ObjectDocument::Build(world, scene, world.Scenes().ActiveScene(), nullptr, "scenes/Bad");
    // The entry with the missing template yields no root; the object with bad parts is still
    // built.
    ASSERT_EQ(roots.size(), 1u);
    // Text can't fill a float, so Speed keeps its initializer value.
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<Link>()->Speed, 1.0f);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "scenes/Bad: field 'a.layer'"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "unknown component type \"Nope\""), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "scenes/Bad: field 'Speed'"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "unresolved reference"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "missing template Templates/Missing"), 1u);
}

TEST_F(ObjectDocumentTest, CopiesPointInsideTheCopyAndKeepOutsideReferences) {
    auto& outsider = world.CreateGameObject("outsider");
    auto& original = world.CreateGameObject("original");
    auto& child = world.CreateGameObject("child", &original.GetTransform());
    Link& inner = original.AddComponent<Link>();
    // Points inside the tree being copied, unlike outer.Target below, so the copy has to treat the
    // two differently.
    inner.Target = &child;
    inner.Speed = 7;
    Link& outer = child.AddComponent<Link>();
    outer.Target = &outsider;
    original.GetTransform().SetPosition({1, 2, 3});

    engine::GameObject& copy = world.Instantiate(original, {10, 0, 0}, engine::math::kIdentity);
    Link* copiedInner = copy.GetComponent<Link>();
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_FLOAT_EQ(copiedInner->Speed, 7);
    ASSERT_TRUE(copiedInner->Target);
    // Remapped to the copied child; keeping the old pointer would tie the copy to the original.
    EXPECT_NE(copiedInner->Target.Get(), &child);
    EXPECT_EQ(copiedInner->Target->GetTransform().Parent(), &copy.GetTransform());
    // The outsider wasn't copied, so this reference stays on the same object.
    EXPECT_EQ(copiedInner->Target->GetComponent<Link>()->Target.Get(), &outsider);
    EXPECT_NEAR(copy.GetTransform().Position().x, 10, 1e-5);
}

TEST_F(ObjectDocumentTest, InactiveCopyRunsNoHooksUntilActivated) {
    auto& original = world.CreateGameObject("original");
    original.AddComponent<Recorder>().Label = "copy";
    original.SetActive(false);
    engine::GameObject& copy = world.Instantiate(original);
    Recorder* recorder = copy.GetComponent<Recorder>();
    // The original was active when its Recorder was added, so its own journal has entries. An
    // empty one here shows that the copy neither shares it nor has run a hook.
    EXPECT_TRUE(recorder->journal->empty());
    copy.SetActive(true);
    // Label was copied before activation, so the first entry already carries it.
    EXPECT_EQ(*recorder->journal, (testing_support::Journal{"copy:create", "copy:enable"}));
}

}  // namespace
