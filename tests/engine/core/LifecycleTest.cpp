/*
 * Checks when component hooks run and how objects are activated, destroyed, found and parented,
 * using Recorder components that append label:event entries to a journal. Recorders can share one
 * journal, so entries of several objects can be compared. SetActive and SetEnabled run their hooks
 * before they return, while start, frame, late and physics hooks and the actual removal of
 * destroyed things wait for Step. The last test plugs in a manual wall clock and shows that it and
 * game time move independently.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

using testing_support::CountOf;
using testing_support::IndexOf;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr float kDt = 0.02f;

struct LifecycleTest : ::testing::Test {
    engine::World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    Recorder& AddRecorder(engine::GameObject& object, const std::string& label) {
        // Added on an inactive object so the label is set before the creation hook.
        bool wasActive = object.ActiveSelf();
        object.SetActive(false);
        Recorder& recorder = object.AddComponent<Recorder>();
        recorder.Label = label;
        recorder.journal = journal;
        // The creation and enable hooks run inside this call if the object was active. An object
        // that was inactive stays so, and its hooks wait.
        object.SetActive(wasActive);
        return recorder;
    }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    auto& object = world.CreateGameObject("a");
    AddRecorder(object, "a");
    // Step one runs start, frame and late. Step two has the first physics entry, ahead of its
    // frame hook. After the destroy request only disable and destroy are added.
    world.Step(kDt);
    world.Step(kDt);
    world.Destroy(object);
    world.Step(kDt);
    // No physics step before the start; none after the destroy request.
    EXPECT_EQ(*journal, (Journal{"a:create", "a:enable", "a:start", "a:frame", "a:late", "a:physics", "a:frame",
                                 "a:late", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, ComponentAddedToInactiveObjectIsCreatedOnFirstActivation) {
    auto& object = world.CreateGameObject("a");
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.journal = journal;
    world.Step(kDt);
    EXPECT_TRUE(journal->empty());
    object.SetActive(true);
    EXPECT_EQ(*journal, (Journal{"r:create", "r:enable"}));
}

TEST_F(LifecycleTest, EnableHooksRunOnlyOnRealChanges) {
    auto& object = world.CreateGameObject("a");
    Recorder& recorder = AddRecorder(object, "a");
    recorder.SetEnabled(true);
    object.SetActive(true);
    recorder.SetEnabled(false);
    recorder.SetEnabled(false);
    object.SetActive(false);  // already disabled: no second disable hook
    recorder.SetEnabled(true);  // object inactive: no enable hook
    // Enabled and active are both true again only now, which gives the second enable entry. The
    // two calls right after AddRecorder changed nothing and left no entry.
    object.SetActive(true);
    EXPECT_EQ(*journal, (Journal{"a:create", "a:enable", "a:disable", "a:enable"}));
}

TEST_F(LifecycleTest, StartIsSkippedForAComponentDestroyedInItsCreationHook) {
    auto& object = world.CreateGameObject("a");
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.journal = journal;
    // The request comes from inside activation, before the start. The component must skip start
    // and frame but still get its destroy hook once.
    recorder.onCreate = [this](Recorder& self) { world.Destroy(self.GetGameObject()); };
    object.SetActive(true);
    world.Step(kDt);
    EXPECT_EQ(IndexOf(*journal, "r:start"), -1);
    EXPECT_EQ(IndexOf(*journal, "r:frame"), -1);
    EXPECT_EQ(CountOf(*journal, "r:destroy"), 1);
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
    auto& object = world.CreateGameObject("a");
    Recorder& recorder = AddRecorder(object, "a");
    recorder.SetEnabled(false);
    world.Step(kDt);
    EXPECT_EQ(IndexOf(*journal, "a:start"), -1);
    // Start isn't lost by the disabled frame: it runs in the next Step and still comes before the
    // first frame hook.
    recorder.SetEnabled(true);
    world.Step(kDt);
    EXPECT_EQ(CountOf(*journal, "a:start"), 1);
    EXPECT_LT(IndexOf(*journal, "a:start"), IndexOf(*journal, "a:frame"));
}

TEST_F(LifecycleTest, DeactivatingInsideADisableHookIsSafe) {
    auto& parent = world.CreateGameObject("parent");
    auto& child = world.CreateGameObject("child", &parent.GetTransform());
    Recorder& childRecorder = AddRecorder(child, "child");
    AddRecorder(parent, "parent");
    auto& other = world.CreateGameObject("other");
    Recorder& otherRecorder = AddRecorder(other, "other");
    // The child's disable hook deactivates itself, reparents itself and destroys another object.
    childRecorder.onDisabled = [&](Recorder& self) {
        self.GetGameObject().SetActive(false);
        self.GetTransform().SetParent(nullptr);
        world.Destroy(otherRecorder.GetGameObject());
    };
    // Drops the create and enable entries so the counts below cover only the deactivation.
    journal->clear();
    // The walk over the tree must survive hooks that change it: the child detaches itself midway,
    // yet child and parent each get one disable hook.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
    EXPECT_EQ(CountOf(*journal, "child:disable"), 1);
    EXPECT_EQ(CountOf(*journal, "parent:disable"), 1);
    world.Step(kDt);
    EXPECT_EQ(CountOf(*journal, "other:destroy"), 1);
    // No longer under the parent, the child stays inactive through its own flag.
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, HooksSeeTheWholeTreeActiveAlready) {
    auto& parent = world.CreateGameObject("parent");
    auto& child = world.CreateGameObject("child", &parent.GetTransform());
    parent.SetActive(false);
    Recorder& recorder = parent.AddComponent<Recorder>();
    bool childActiveAtCreate = false;
    recorder.onCreate = [&](Recorder&) { childActiveAtCreate = child.ActiveInHierarchy(); };
    bool childInactiveAtDisable = false;
    recorder.onDisabled = [&](Recorder&) { childInactiveAtDisable = !child.ActiveInHierarchy(); };
    // The active state of the whole tree changes before hooks run, so the parent's hook reads the
    // child's new state both when turning on and when turning off.
    parent.SetActive(true);
    EXPECT_TRUE(childActiveAtCreate);
    parent.SetActive(false);
    EXPECT_TRUE(childInactiveAtDisable);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
    auto& object = world.CreateGameObject("a");
    auto& child = world.CreateGameObject("b", &object.GetTransform());
    Recorder& recorder = AddRecorder(child, "b");
    engine::Handle<engine::GameObject> handle(object);
    engine::Handle<Recorder> component(recorder);
    world.Destroy(object);
    world.Destroy(object);  // a repeat is harmless
    // Destroy marks the object and its child at once, but handles keep answering until Step
    // removes them.
    EXPECT_TRUE(handle);
    EXPECT_TRUE(object.IsPendingDestroy());
    EXPECT_TRUE(child.IsPendingDestroy());
    world.Step(kDt);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    // The handle reads false without being null, so IsNull can't be used to test whether the
    // object is still there.
    EXPECT_FALSE(handle.IsNull());
    EXPECT_EQ(CountOf(*journal, "b:destroy"), 1);
    // A new object reusing the slot is not reachable through the old handle.
    world.CreateGameObject("c");
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto& object = world.CreateGameObject("a");
    Recorder& recorder = AddRecorder(object, "a");
    world.Destroy(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);  // pending ones are not found
    world.Step(kDt);
    EXPECT_EQ(object.Components().size(), 0u);
    EXPECT_EQ(world.ComponentCount(), 0u);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(IndexOf(*journal, "a:frame"), -1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    auto& object = world.CreateGameObject("a");
    engine::Handle<engine::GameObject> handle(object);
    world.Destroy(object, 0.1f);
    for (int i = 0; i < 4; ++i) world.Step(kDt);
    EXPECT_TRUE(handle);
    // Four steps reach 0.08 s. The fifth reaches 0.1, and the sixth leaves a frame for the
    // removal.
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
    struct Case {
        float dt;
        int frames;
        int physicsSteps;
    };
    // Fixed steps are 0.02 s long: two frames of 0.05 hold five, four of 0.01 hold two. One second
    // would hold 50 but gives 8, so the steps run in one frame are capped.
    for (const Case& c : {Case{0.02f, 5, 5}, Case{0.05f, 2, 5}, Case{0.01f, 4, 2}, Case{1.0f, 1, 8}}) {
        SCOPED_TRACE(c.dt);
        // A new world per case keeps leftover time from reaching the next one.
        engine::World local;
        auto& object = local.CreateGameObject("a");
        Recorder& recorder = object.AddComponent<Recorder>();
        local.Step(0);  // start first, so every later fixed step reaches the hook
        recorder.journal->clear();
        for (int i = 0; i < c.frames; ++i) local.Step(c.dt);
        EXPECT_EQ(CountOf(*recorder.journal, "r:physics"), c.physicsSteps);
    }
}

TEST_F(LifecycleTest, TimeAdvancesOncePerFrame) {
    world.Step(0.02f);
    world.Step(0.03f);
    EXPECT_FLOAT_EQ(world.Time().Now(), 0.05f);
    EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 0.03f);
    EXPECT_EQ(world.Time().FrameCount(), 2);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesActiveOrAll) {
    auto& a = world.CreateGameObject("a");
    auto& b = world.CreateGameObject("b");
    Recorder& first = a.AddComponent<Recorder>();
    Recorder& second = b.AddComponent<Recorder>();
    b.SetActive(false);
    // Inactive objects are left out unless the argument is true; FindGameObject below skips them
    // as well.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&first}));
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{&first, &second}));
    EXPECT_EQ(world.FindObjectOfType<engine::Component>(), &first);
    EXPECT_EQ(world.FindGameObject("b"), nullptr);
    EXPECT_EQ(world.FindGameObject("a"), &a);
}

TEST_F(LifecycleTest, HierarchyKeepsWorldPlacementWhenAsked) {
    auto& parent = world.CreateGameObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    auto& child = world.CreateGameObject("child");
    child.GetTransform().SetPosition({10, 0, 5});
    // World position is kept, so the offset of +5 along Z is rewritten in the parent's axes.
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_NEAR(child.GetTransform().Position().z, 5, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, -5, 1e-4);  // +90 yaw turns local -X into world +Z
    // The parent can't go beneath its own child; the call answers false and the hierarchy stays as
    // it was.
    EXPECT_FALSE(parent.GetTransform().SetParent(&child.GetTransform()));
    EXPECT_EQ(parent.GetTransform().Find("child"), &child.GetTransform());
}

TEST_F(LifecycleTest, ComponentsCanBeAddedByRegisteredType) {
    engine::TypeRegistry::Global().Add<Recorder>();
    auto& object = world.CreateGameObject("a");
    engine::Component* added = object.AddComponent(*engine::TypeRegistry::Global().Find("Recorder"));
    ASSERT_NE(added, nullptr);
    EXPECT_NE(dynamic_cast<Recorder*>(added), nullptr);
    engine::LogCapture log;
    // The base type isn't one that can be added, so the answer is null with one logged error.
    EXPECT_EQ(object.AddComponent(engine::Component::StaticType()), nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Cannot add component of type Component"), 1u);
}

}  // namespace

namespace {

TEST(WorldClockTest, WallClockIsSeparateFromGameTime) {
    auto clock = std::make_shared<engine::ManualWallClock>(engine::ParseIso8601("2026-12-26T10:00:00Z").value());
    clock->SetLocalOffsetMinutes(120);
    engine::WorldConfig config;
    config.wallClock = clock;
    engine::World world(config);
    // Moves game time only; the manual clock still reads 10:00.
    world.Step(0.5f);
    EXPECT_EQ(engine::ToIso8601(world.Clock().UtcNow()), "2026-12-26T10:00:00.000Z");
    clock->Advance(3600);
    // 10:00 UTC plus one hour advanced plus the 120-minute offset is 13:00 local.
    EXPECT_EQ(world.Clock().LocalNow().LocalCalendar().hour, 13);
    EXPECT_FLOAT_EQ(world.Time().Now(), 0.5f);
}

}  // namespace
