// The type searches of the world keep their matches between changes of the component set; every
// search here runs once before the change it must notice.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace engine {
namespace {

using testing_support::Recorder;

// A plain C++ class that is neither a component nor described by a TypeInfo. Searching for it
// shows that the world also finds components by a base class the engine knows nothing about.
class Tagged {
public:
    virtual ~Tagged() = default;
};

// Declares no component type of its own and so shares the StaticType of Recorder. Searches for
// Recorder must find it by either route, and it also counts as Tagged.
class TaggedRecorder final : public Recorder, public Tagged {};

// The answers of all search variants at one moment. The pointers are not owned and may dangle
// after the next change, so a result is compared straight away.
struct Searches {
    std::vector<Recorder*> active;
    std::vector<Recorder*> all;
    std::vector<Recorder*> registered;
    std::vector<Recorder*> registeredAll;
    Recorder* first;
    std::size_t tagged;
};

// Runs each search once. The values are listed in the order of the struct's fields, and the
// argument true asks for components on inactive objects too. Its first call in a test fills the
// kept matches, its second must not answer from outdated ones.
Searches Search(const World& world) {
    return {world.FindObjectsOfType<Recorder>(),
            world.FindObjectsOfType<Recorder>(true),
            world.FindObjectsOfRegisteredType<Recorder>(),
            world.FindObjectsOfRegisteredType<Recorder>(true),
            world.FindObjectOfType<Recorder>(),
            world.FindObjectsOfType<Tagged>().size()};
}

// Two objects with one Recorder each, the second of them Tagged. The results are compared as
// ordered lists, so the order in which the components are added here is part of what is expected.
struct TwoRecorders {
    World world;
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    Recorder& first = a.AddComponent<Recorder>();
    Recorder* second = &b.AddComponent<TaggedRecorder>();
};

TEST(WorldFindTest, EveryChangeOfComponentsOrActivationReachesSearchesMadeBefore) {
    struct Case {
        const char* name;
        // The expectations are functions because the pointers they name exist only once the scene
        // of that case has been built and changed.
        std::function<void(TwoRecorders&)> change;
        // Expected, given the scene after the change: active, all, first, tagged.
        std::function<std::vector<Recorder*>(TwoRecorders&)> active;
        std::function<std::vector<Recorder*>(TwoRecorders&)> all;
        std::size_t tagged;
    };
    const Case cases[] = {
        {"nothing changed", [](TwoRecorders&) {},
         [](TwoRecorders& s) {
             return std::vector<Recorder*>{&s.first, s.second};
         },
         [](TwoRecorders& s) {
             return std::vector<Recorder*>{&s.first, s.second};
         },
         1},
        {"a third added", [](TwoRecorders& s) { s.world.CreateGameObject("c").AddComponent<Recorder>(); },
         [](TwoRecorders& s) {
             // The third Recorder is created inside the change, so it has to be looked up by name.
             // It is expected last, in order of creation.
             return std::vector<Recorder*>{&s.first, s.second,
                                           s.world.FindGameObject("c")->GetComponent<Recorder>()};
         },
         [](TwoRecorders& s) {
             return std::vector<Recorder*>{&s.first, s.second,
                                           s.world.FindGameObject("c")->GetComponent<Recorder>()};
         },
         1},
        {"first marked for destruction", [](TwoRecorders& s) { s.world.Destroy(s.first); },
         [](TwoRecorders& s) { return std::vector<Recorder*>{s.second}; },
         [](TwoRecorders& s) { return std::vector<Recorder*>{s.second}; }, 1},
        {"second destroyed and swept",
         [](TwoRecorders& s) {
             s.world.Destroy(s.b);
             // The step sweeps the destroyed object. The case before this one makes no step: a
             // component merely marked for destruction must already be missing, even from the
             // searches that include inactive ones. The tagged count falls to 0 here because the
             // second Recorder was the only Tagged one.
             s.world.Step(0.02f);
         },
         [](TwoRecorders& s) { return std::vector<Recorder*>{&s.first}; },
         [](TwoRecorders& s) { return std::vector<Recorder*>{&s.first}; }, 0},
        {"first object deactivated", [](TwoRecorders& s) { s.a.SetActive(false); },
         [](TwoRecorders& s) { return std::vector<Recorder*>{s.second}; },
         [](TwoRecorders& s) {
             // Deactivating an object takes its component out of the active searches only; those
             // that include inactive ones still list both.
             return std::vector<Recorder*>{&s.first, s.second};
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own scene and is searched once before the change. Without that
        // search nothing would have been kept, and the case could not show an outdated answer.
        TwoRecorders scene;
        (void)Search(scene.world);
        c.change(scene);
        const Searches after = Search(scene.world);
        const std::vector<Recorder*> active = c.active(scene);
        EXPECT_EQ(after.active, active);
        // The search by registered type must agree with the one by C++ type, in content and in
        // order.
        EXPECT_EQ(after.registered, active);
        EXPECT_EQ(after.all, c.all(scene));
        EXPECT_EQ(after.registeredAll, c.all(scene));
        // The single search has to answer the front of the active list, or null if that list is
        // empty.
        EXPECT_EQ(after.first, active.empty() ? nullptr : active.front());
        EXPECT_EQ(after.tagged, c.tagged);
    }
}

TEST(WorldFindTest, AComponentDestroyedAndItsSlotReusedIsNotAnsweredTwice) {
    TwoRecorders scene;
    (void)Search(scene.world);
    scene.world.Destroy(scene.b);
    // The component is gone only after this step, which is what makes its memory available to the
    // one created next.
    scene.world.Step(0.02f);
    // The new recorder may take the memory of the swept one; only the live ones are answered.
    GameObject& c = scene.world.CreateGameObject("c");
    // Of the same class as the swept one, so it can fit the same slot. An old entry left in the
    // kept matches would then point at a live component and list it twice.
    Recorder& third = c.AddComponent<TaggedRecorder>();
    EXPECT_EQ(scene.world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&scene.first, &third}));
    // Counts the new component once. A leftover entry for the swept one would make it 2.
    EXPECT_EQ(scene.world.FindObjectsOfType<Tagged>().size(), 1u);
}

}  // namespace
}  // namespace engine
