/*
 * These tests load small scenes from a temporary asset folder and check when a load reads,
 * activates, fails or is cancelled. Each scene holds one object with a Recorder whose Label tells
 * the scenes apart, so finding the label shows that the scene has been activated. A load is only
 * requested by the call; it advances when the world is stepped, and the returned operation reports
 * its state. One load at a time may be pending. The last test checks what a new scene removes and
 * what it leaves in place.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "TempAssets.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using testing_support::CountOf;
using testing_support::IndexOf;
using testing_support::Recorder;

namespace {

constexpr float kDt = 0.02f;

// Builds a scene of one object. For "menu" the object is named "menu-object" and its Recorder has
// the Label "menu".
nlohmann::json SceneWith(const std::string& label) {
    return {{"objects",
             {{{"name", label + "-object"}, {"components", {{{"type", "Recorder"}, {"Label", label}}}}}}}};
}

struct SceneTest : ::testing::Test {
    testing_support::TempAssets assets;
    std::unique_ptr<engine::World> world;

    // The files have to exist before LoadRegistry reads the index, and the type has to be
    // registered before a scene naming it is loaded. The world is held by pointer because it can
    // only be built once the files are there.
    void SetUp() override {
        engine::TypeRegistry::Global().Add<Recorder>();
        assets.WriteJson("scenes/index.json", {{"scenes", {"Splash", "MainMenu", "Level"}}});
        assets.WriteJson("scenes/Splash.json", SceneWith("splash"));
        assets.WriteJson("scenes/MainMenu.json", SceneWith("menu"));
        assets.WriteJson("scenes/Level.json", SceneWith("level"));
        world = std::make_unique<engine::World>(engine::WorldConfig{assets.Root()});
        ASSERT_TRUE(world->Scenes().LoadRegistry());
    }
    engine::SceneManager& Scenes() { return world->Scenes(); }
    // Answers the first active Recorder with this label, or null when there is none, as before its
    // scene has been activated.
    Recorder* Find(const std::string& label) {
        for (Recorder* recorder : world->FindObjectsOfType<Recorder>()) {
            if (recorder->Label == label) return recorder;
        }
        return nullptr;
    }
};

TEST_F(SceneTest, RegistryListsScenesInOrder) {
    EXPECT_EQ(Scenes().SceneNames(), (std::vector<std::string>{"Splash", "MainMenu", "Level"}));
}

TEST_F(SceneTest, AsyncLoadReadsNextFrameAndActivatesAtItsEnd) {
    auto operation = Scenes().LoadSceneAsync("MainMenu");
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    std::vector<std::string> events;
    // The handlers are added after the request and before the step. They miss nothing, because the
    // load does no work until the world steps.
    Scenes().SceneLoaded.Subscribe([&](engine::Scene& scene, engine::SceneLoadMode) { events.push_back("loaded " + scene.Name()); });
    Scenes().ActiveSceneChanged.Subscribe(
        [&](engine::Scene*, engine::Scene& scene) { events.push_back("active " + scene.Name()); });
    operation->Completed.Subscribe([&] { events.push_back("completed"); });
    world->Step(kDt);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "MainMenu");
    EXPECT_EQ(Scenes().ActiveScene().BuildIndex(), 1);
    // The new scene is already the active one when SceneLoaded is raised, and the operation
    // completes after both. Handlers may rely on that order.
    EXPECT_EQ(events, (std::vector<std::string>{"active MainMenu", "loaded MainMenu", "completed"}));
    ASSERT_NE(Find("menu"), nullptr);
}

TEST_F(SceneTest, EveryCreationHookOfASceneRunsBeforeAnyStart) {
    // Replaces the scene file after the registry was loaded. This works because the registry
    // supplied the names, while the content is read at load time.
    assets.WriteJson("scenes/Level.json",
                     {{"objects",
                       {{{"name", "a"}, {"components", {{{"type", "Recorder"}, {"Label", "a"}}}}},
                        {{"name", "b"}, {"components", {{{"type", "Recorder"}, {"Label", "b"}}}}}}}});
    auto journal = std::make_shared<testing_support::Journal>();
    // A Recorder picks its journal while it is being constructed, so the shared one must be set
    // before the scene is loaded. It is static and is cleared again below, or Recorders of later
    // tests would write into it.
    Recorder::sceneJournal = journal;
    Scenes().LoadScene("Level");
    world->Step(kDt);
    // The scene is activated at the end of the first step; the second gives its components a frame
    // in which to start.
    world->Step(kDt);
    Recorder::sceneJournal = nullptr;
    // Fields are set before the hooks (the labels show), and both objects are created before any start.
    EXPECT_EQ(std::vector<std::string>(journal->begin(), journal->begin() + 6),
              (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start"}));
}

TEST_F(SceneTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
    auto operation = Scenes().LoadSceneAsync("Level");
    operation->SetAllowSceneActivation(false);
    for (int i = 0; i < 5; ++i) world->Step(kDt);
    // The load has done everything but activate. It stays at 0.9 for as many frames as it is held,
    // and no object of the scene can be found meanwhile.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(Find("level"), nullptr);
    operation->SetAllowSceneActivation(true);
    world->Step(kDt);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(Find("level"), nullptr);
}

TEST_F(SceneTest, CancellingAHeldLoadNeverActivatesIt) {
    Scenes().LoadScene("MainMenu");
    world->Step(kDt);
    auto operation = Scenes().LoadSceneAsync("Level");
    operation->SetAllowSceneActivation(false);
    world->Step(kDt);
    // Answers true because a held load was pending. The same call at the end of the test answers
    // false, with nothing left to cancel.
    EXPECT_TRUE(Scenes().CancelPendingLoad());
    // Allowing activation after the cancellation must not bring the load back: the operation ends
    // as cancelled, not done, and the old scene stays active.
    operation->SetAllowSceneActivation(true);
    world->Step(kDt);
    EXPECT_TRUE(operation->Cancelled());
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(Scenes().ActiveScene().Name(), "MainMenu");
    EXPECT_FALSE(Scenes().CancelPendingLoad());
}

TEST_F(SceneTest, OnlyOneLoadMayBePending) {
    engine::LogCapture log;
    auto first = Scenes().LoadSceneAsync("MainMenu");
    auto second = Scenes().LoadSceneAsync("Level");
    // The refused request still returns an operation, already failed, so a caller can check it
    // without testing for null. The first load goes on undisturbed.
    EXPECT_TRUE(second->Failed());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Scene load refused"), 1u);
    world->Step(kDt);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "MainMenu");
}

TEST_F(SceneTest, UnknownOrMissingScenesFail) {
    engine::LogCapture log;
    EXPECT_TRUE(Scenes().LoadSceneAsync("Nowhere")->Failed());
    // A registered name without a file passes the first check and fails only when the step tries
    // to read it. An unregistered name fails inside the call.
    Scenes().Register("Ghost");
    auto ghost = Scenes().LoadSceneAsync("Ghost");
    world->Step(kDt);
    EXPECT_TRUE(ghost->Failed());
    EXPECT_FALSE(Scenes().HasPendingLoad());
}

TEST_F(SceneTest, SingleLoadReplacesObjectsButKeepsThoseMarkedToSurvive) {
    Scenes().LoadScene("MainMenu");
    world->Step(kDt);
    auto& keeper = world->CreateGameObject("keeper");
    world->DontDestroyOnLoad(keeper);
    engine::Handle<engine::GameObject> menuObject(Find("menu")->GetGameObject());
    // Keeps the journal alive beyond its Recorder, so that the destroy entry can be read after the
    // scene is gone. The handle above serves the same end: it turns false when its object is
    // destroyed, where a plain pointer would dangle.
    std::shared_ptr<testing_support::Journal> menuJournal = Find("menu")->journal;
    Scenes().LoadScene("Level");
    world->Step(kDt);
    EXPECT_FALSE(menuObject);
    EXPECT_EQ(CountOf(*menuJournal, "menu:destroy"), 1);
    EXPECT_NE(world->FindGameObject("keeper"), nullptr);
    EXPECT_NE(Find("level"), nullptr);
}

}  // namespace
