/*
 * The tests fill scene events with calls and check what Invoke does with them. A call is stored as
 * a target plus a method name, which is matched against the methods the target's type has
 * registered; plain listeners are added next to these. Door acts as both the owner of an event and
 * the target whose calls list shows what arrived. Calls are set up in code in the first tests and
 * from a JSON document in the last.
 */
#include "engine/core/SceneEvent.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/World.h"

namespace {

class Door : public engine::Component {
    DUNMARCH_COMPONENT(Door)
public:
    engine::SceneEvent OnOpened;
    std::vector<std::string> calls;
    void Open() { calls.push_back("open"); }
    void OpenBy(int amount) { calls.push_back("open " + std::to_string(amount)); }
};

const engine::TypeInfo& Door::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<Door, engine::Component>("Door", [](auto& t) {
        // The names given here are the strings that AddCall and the scene document use. A Door
        // method left out of this list cannot be reached by name.
        t.Field("OnOpened", &Door::OnOpened).Method("Open", &Door::Open).Method("OpenBy", &Door::OpenBy);
    });
    return type;
}

struct SceneEventTest : ::testing::Test {
    engine::World world;
    void SetUp() override { engine::TypeRegistry::Global().Add<Door>(); }
};

TEST_F(SceneEventTest, ConfiguredCallsRunInOrderThenListeners) {
    Door& door = world.CreateGameObject("door").AddComponent<Door>();
    engine::SceneEvent event;
    event.AddCall(door, "OpenBy", 2);
    event.AddCall(door, "Open");
    event.AddListener([&] { door.calls.push_back("listener"); });
    event.Invoke();
    // The entries follow the order of adding, with the argument 2 passed on to OpenBy, and the
    // listener comes last.
    EXPECT_EQ(door.calls, (std::vector<std::string>{"open 2", "open", "listener"}));
}

TEST_F(SceneEventTest, CopiesShareOneList) {
    engine::SceneEvent event;
    // Copying makes a second handle to the same list: a listener added through the copy is heard
    // when the first event is invoked.
    engine::SceneEvent copy = event;
    int heard = 0;
    copy.AddListener([&] { ++heard; });
    EXPECT_FALSE(event.IsEmpty());
    event.Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(copy.SharesListWith(event));
}

TEST_F(SceneEventTest, GoneTargetsAreSkippedAndMissingMethodsLogged) {
    engine::LogCapture log;
    Door& door = world.CreateGameObject("door").AddComponent<Door>();
    auto& other = world.CreateGameObject("other");
    engine::SceneEvent event;
    event.AddCall(other, "SetActive", false);
    // Door registers no method of this name. The call is still accepted here, and the error is
    // logged when the event is invoked.
    event.AddCall(door, "Slam");
    engine::GameObject& gone = world.CreateGameObject("gone");
    event.AddCall(gone.AddComponent<Door>(), "Open");
    world.Destroy(gone);
    // The step carries out the destruction, so the event is invoked with a target that no longer
    // exists. The reference gone is dangling from here on.
    world.Step(0.02f);
    event.Invoke();
    EXPECT_FALSE(other.ActiveSelf());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "has no method Slam"), 1u);
}

TEST_F(SceneEventTest, DocumentsConfigureCallsByReference) {
    // The button's event finds its target through "ref", which matches the "id" of the other
    // object. The button carries a Door component as well, but only to own the event.
    nlohmann::json scene = {
        {"objects",
         {{{"id", "door"}, {"name", "Door"}, {"components", {{{"type", "Door"}}}}},
          {{"name", "Button"},
           {"components", {{{"type", "Door"}, {"OnOpened", {{{"target", {{"ref", "door"}}}, {"method", "OpenBy"}, {"argument", 5}}}}}}}}}}};
    auto roots = engine::ObjectDocument::Build(world, scene, world.Scenes().ActiveScene(), nullptr, "test");
    ASSERT_EQ(roots.size(), 2u);
    // The roots come in the order of the document: 0 is the door, 1 the button. Invoking the
    // button's event leaves its entry in the door's list.
    roots[1]->GetComponent<Door>()->OnOpened.Invoke();
    EXPECT_EQ(roots[0]->GetComponent<Door>()->calls, (std::vector<std::string>{"open 5"}));
}

}  // namespace
