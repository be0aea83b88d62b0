// When the window may hold the mouse: only while a match is being played in an arena.
#include "app/dunmarch/MouseCapturePolicy.h"

#include <functional>
#include <string>

#include "BotWorld.h"
#include "core/GlobalGameVariables.h"
#include "core/Pauser.h"
#include "match/RoundSpawner.h"

namespace dunmarch_app::testing {
namespace {

using QuarnSoftware::Dunmarch::RoundSpawner;
using QuarnSoftware::Dunmarch::Utility::GlobalGameVariables;

class MouseCapturePolicyTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        ASSERT_TRUE(world.Scenes().LoadRegistry());
    }

    // Returns null when the scene has no RoundSpawner; ASSERT macros need a void function, so the
    // callers check the result. The three steps run before the lookup. The match goes away with
    // its scene, so the pointer must not be used after the next LoadScene.
    RoundSpawner* LoadArena(const std::string& scene) {
        world.Scenes().LoadScene(scene);
        Step(3);
        return world.FindObjectOfType<RoundSpawner>();
    }
};

TEST_F(MouseCapturePolicyTest, OnlyARunningUnpausedMatchMayHoldTheMouse) {
    struct Case {
        const char* name;
        std::function<void(RoundSpawner&)> change;
        bool allowed;
    };
    const Case cases[] = {
        {"match running", [](RoundSpawner&) {}, true},
        {"paused", [](RoundSpawner& round) { round.Pauser->PauseAll(); }, false},
        {"paused then resumed",
         [](RoundSpawner& round) {
             round.Pauser->PauseAll();
             round.Pauser->ResumeAll();
         },
         true},
        {"match ended", [](RoundSpawner& round) { round.EndGame(); }, false},
        {"match won", [](RoundSpawner& round) { round.EndGameSuccess(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is shared by all cases through Instance(), so a pause left by an earlier case
        // could otherwise fail the fresh-match assertion below.
        GlobalGameVariables::Instance().IsPaused = false;
        RoundSpawner* round = LoadArena("Grapevine");
        ASSERT_NE(round, nullptr);
        ASSERT_NE(round->Pauser.Get(), nullptr);
        // The policy must start at true, so that a false after c.change comes from the change and
        // not from the load.
        ASSERT_TRUE(MatchAllowsMouseCapture(world)) << "a fresh match allows it";
        c.change(*round);
        Step(2);
        EXPECT_EQ(MatchAllowsMouseCapture(world), c.allowed);
    }
}

TEST_F(MouseCapturePolicyTest, TheMenusNeverHoldTheMouse) {
    world.Scenes().LoadScene(world.Scenes().SceneNames().front());
    Step(3);
    // The first registered scene serves as the menu because it holds no RoundSpawner; this check
    // keeps that assumption honest.
    ASSERT_EQ(world.FindObjectOfType<RoundSpawner>(), nullptr);
    EXPECT_FALSE(MatchAllowsMouseCapture(world));
    // Back from an arena to the menu: the arena's match is gone with its scene.
    ASSERT_NE(LoadArena("Chicago"), nullptr);
    // The answer has to turn true in between, or the last check would also pass with a policy
    // stuck at false.
    EXPECT_TRUE(MatchAllowsMouseCapture(world));
    world.Scenes().LoadScene(world.Scenes().SceneNames().front());
    Step(3);
    EXPECT_FALSE(MatchAllowsMouseCapture(world));
}

}  // namespace
}  // namespace dunmarch_app::testing
