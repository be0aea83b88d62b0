/*
 * Gives a match test a world it can build piece by piece and advance frame by frame. SetUp
 * prepares the global game state, the random seed and the floor; the test then calls MakePlayer,
 * adds areas and a recipe, and calls BuildMatch or, for the enemy spawner without a round
 * controller, BuildSpawner. Both create their parts through Prepare, link them while inactive and
 * activate them together. From then on time moves only through the Step methods, while subscribed
 * lambdas collect round events and spawn times in the fixture's fields for the test to read.
 * MakePlayer must come before BuildMatch, which writes to the display.
 */
#pragma once
// A level scene for the match tests: physics, navigation over a 60 x 60 m floor, the project's
// enemy kinds and templates, a player with its health, power-ups and in-match display, and the
// match's pieces (pauser, alive-enemy registry, scoring, enemy spawner, round controller) with
// fakes for the optional ones (boss spawner, health pickups, end screen, extra-life offer).
//
// BuildMatch creates every object inactive, sets the fields as a scene would, then activates
// them; the first frame starts them.

// Enemy.h names QuarnSoftware::UI::Utility unqualified: it must come before any declaration of
// QuarnSoftware::Dunmarch::UI.
#include "enemies/Enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreRuntimeTypes.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/GlobalGameVariables.h"
#include "core/LinearDifficultyMultiplier.h"
#include "core/Pauser.h"
#include "core/SimpleProgressBar.h"
#include "core/SpawnAreaWeight.h"
#include "core/SpawnWeight.h"
#include "core/Utils.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/EnemyTypes.h"
#include "enemies/bosses/BossKindTypes.h"
#include "enemies/bosses/BossTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/base/Random.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/jobs/JobExecutor.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"
#include "engine/ui/UiTypes.h"
#include "match/FadeTextInOut.h"
#include "match/InGameUI.h"
#include "match/MatchTypes.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/PointManager.h"
#include "match/RoundCollaborators.h"
#include "match/RoundSpawner.h"
#include "player/ArsenalTypes.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "powerups/PlayerPowerupManager.h"
#include "tests/core/GameStateFixture.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace QuarnSoftware::Dunmarch::Testing {

// Stands in for the boss spawner: it places nothing, notes the level and time of each request, and
// answers with placeBosses so that a test can play both outcomes.
class FakeBossSpawner : public BossWaveSpawner {
    DUNMARCH_COMPONENT(FakeBossSpawner)
public:
    bool SpawnBoss(int Level) override {
        calls.push_back({Level, GetWorld().Time().Now()});
        return placeBosses;
    }
    struct Call {
        int level;
        float time;
    };
    std::vector<Call> calls;
    // What SpawnBoss reports back; set it to false to act out a boss that could not be placed.
    bool placeBosses = true;
};

// Notes the difficulty of each Setup and counts the spawn requests, so a test can check when the
// round controller asks for pickups without needing a pickup template.
class FakeHealthPickups : public RoundHealthPickups {
    DUNMARCH_COMPONENT(FakeHealthPickups)
public:
    void Setup(Model::Difficulty difficulty) override { setups.push_back(difficulty); }
    void SpawnHealth() override { ++spawns; }
    std::vector<Model::Difficulty> setups;
    int spawns = 0;
};

// Keeps every ending in order, so a test can check both the outcome and that the match ended just
// once.
class FakeEndScreen : public MatchEndScreen {
    DUNMARCH_COMPONENT(FakeEndScreen)
public:
    void EndGame(bool IsVictory) override { endings.push_back(IsVictory); }
    std::vector<bool> endings;
};

// Splits the offer into steps that the test controls. The question whether to offer is held in
// pendingAnswer until the test calls it, Show is only counted, and Answer plays the viewer's
// result.
class FakeExtraLifeOffer : public ExtraLifeOffer {
    DUNMARCH_COMPONENT(FakeExtraLifeOffer)
public:
    // The callback is stored, not called, so the round controller waits until the test replies. A
    // second request replaces the first one.
    void ShouldShowAdForLife(std::function<void(bool)> answer) override { pendingAnswer = std::move(answer); }
    void Show() override { ++shown; }
    // What the viewer did with the modal.
    void Answer(bool completed) { OnSuccessfullyWatchedAd.Invoke(completed); }
    std::function<void(bool)> pendingAnswer;
    int shown = 0;
};

// These definitions sit in a header, so they must be inline to be allowed in several test files.
// The type record is built on the first call and names the abstract base as its parent; the empty
// lambda means that the fake has no fields to describe.
inline const engine::TypeInfo& FakeBossSpawner::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeBossSpawner, BossWaveSpawner>("FakeBossSpawner", [](auto&) {});
    return type;
}
inline const engine::TypeInfo& FakeHealthPickups::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<FakeHealthPickups, RoundHealthPickups>(
        "FakeHealthPickups", [](auto&) {});
    return type;
}
inline const engine::TypeInfo& FakeEndScreen::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeEndScreen, MatchEndScreen>("FakeEndScreen", [](auto&) {});
    return type;
}
inline const engine::TypeInfo& FakeExtraLifeOffer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeExtraLifeOffer, ExtraLifeOffer>("FakeExtraLifeOffer", [](auto&) {});
    return type;
}

// One round event with the game time at which it was raised, so tests can check the gaps between
// events as well as their order.
struct RoundEventRecord {
    RoundSpawner::RoundEventType type;
    std::string message;
    float time;
};

// GoogleTest creates a new fixture object for each test, so the world and the fields below start
// fresh every time. The game variables are a shared instance and do not, which is why SetUp writes
// them again.
class MatchFixture : public GameStateFixture {
protected:
    // Twenty frames make one second of game time. Times measured by the tests are therefore exact
    // only to within one frame.
    static constexpr float kFrame = 0.05f;
    static constexpr const char* kPlayerId = "player-1";

    // Static because it runs while the world member is being initialised. The assets come from the
    // source tree, so the tests use the project's real templates and recipes.
    static engine::WorldConfig ProjectAssets() {
        engine::WorldConfig config;
        config.assetRoot = std::string(DUNMARCH_SOURCE_DIR) + "/assets";
        return config;
    }

    // Returns a value only so that it can initialise a member and thereby run before the world is
    // constructed. It runs again for each test in the process, so every registration called here
    // has to tolerate being repeated.
    static bool RegisterTypes() {
        engine::RegisterCoreTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterUiTypes();
        QuarnSoftware::UI::RegisterUiToolkitTypes();
        RegisterCoreRuntimeTypes();
        RegisterArsenalTypes();
        RegisterEnemyTypes();
        // The project's recipes name the bosses, whose records load with them.
        RegisterBossTypes();
        RegisterBossKindTypes();
        RegisterMatchTypes();
        return true;
    }

    // The fixed seed makes random choices repeat from run to run; adding a random draw to the code
    // under test can shift the later ones. BuildFloor belongs here and not in a constructor,
    // because it calls the virtual FloorLayer, and an override would not be reached during
    // construction.
    void SetUp() override {
        GameStateFixture::SetUp();
        engine::Random::Shared().Seed(20240611);
        Game().Difficulty = Model::Difficulty::Classic;
        Game().IsTimeTrial = false;
        BuildFloor();
    }

    void TearDown() override {
        // The collected log is printed only for a failed test, and before the base class tears
        // down its state.
        if (HasFailure()) {
            for (const engine::LogEntry& entry : log.Entries())
                std::cerr << engine::Log::LevelName(entry.level) << ": " << entry.message << "\n";
        }
        GameStateFixture::TearDown();
    }

    float Now() const { return world.Time().Now(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    void StepFor(float seconds) { StepTo(Now() + seconds); }
    void StepTo(float time) {
        // Adding 0.05 again and again leaves a small float error. Without the margin, StepFor(1)
        // could run a 21st frame when the clock reads just under 1.
        while (Now() < time - 1e-4f)
            world.Step(kFrame);
    }
    // Frames until the condition holds; false when it did not within the time.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds) {
        const float end = Now() + maxSeconds;
        // The condition is tested before the first frame, so one that already holds costs no time,
        // and it is tested once more after the last frame. It may have side effects, such as
        // killing enemies, and those then happen once per frame.
        while (!condition()) {
            if (Now() >= end)
                return false;
            world.Step(kFrame);
        }
        return true;
    }

    // The floor's layer; "Default" unless a test needs the floor out of the pickups' free-space test.
    virtual const char* FloorLayer() const { return "Default"; }

    void BuildFloor() {
        engine::GameObject& floor = world.CreateGameObject("Floor");
        // A layer name that is not found and yields a negative number falls back to layer 0.
        floor.SetLayer(std::max(engine::Layers::NameToLayer(FloorLayer()), 0));
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. It covers -30 to 30
        // along x and z; areas and obstacles have to be placed within that.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::NavMeshSource>().Size = {60, 1, 60};
        floor.AddComponent<engine::BoxCollider>().Size = {60, 1, 60};
        // Must follow the adding of the source, or the mesh would lack the floor. Colliders that a
        // test adds later do not change this mesh unless the test rebuilds it.
        nav.Rebuild();
    }

    // The player at the origin with health, power-ups, a body on the "Player" layer and the display.
    Player& MakePlayer() {
        engine::GameObject& root = world.CreateGameObject("Player");
        // Kept inactive until the references below are linked in both directions, so no component
        // wakes up with a missing partner.
        root.SetActive(false);
        engine::GameObject& body = world.CreateGameObject("PlayerBody", &root.GetTransform());
        body.SetLayer(engine::Layers::NameToLayer("Player"));
        // Raised by half the capsule's height of 2, so that the body stands on the floor instead
        // of sinking into it.
        body.GetTransform().SetPosition({0, 1, 0});
        body.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        Player& made = root.AddComponent<Player>();
        auto& health = root.AddComponent<PlayerHealth>();
        auto& powerups = root.AddComponent<Powerups::PlayerPowerupManager>();
        auto& display = root.AddComponent<UI::InGameUI>();
        health.Player = &made;
        powerups.Player = &made;
        display.Player = &made;
        made.Health = &health;
        made.PowerupManager = &powerups;
        made.PlayerObject = &body;
        made.HUD = &display;
        // The bars and labels hang under the inactive root and wake together with it. The health,
        // grenade and damage widgets are left out; a test that needs them adds its own.
        display.EnemiesSpawnedProgressBar = &MakeBar("Spawned Bar", root);
        display.EnemiesKilledProgressBar = &MakeBar("Killed Bar", root);
        display.EnemiesProgressBarText = &MakeLabel("Progress Caption", root);
        display.ScoreText = &MakeLabel("Score", root);
        display.LevelText = &MakeLabel("Level", root);
        // Damage from KillActiveEnemies carries the same id, which is how kills and score find
        // their way to this player.
        Utility::Utils::SetPlayFabPlayerId(kPlayerId);
        root.SetActive(true);
        // Published for the helpers and tests. BuildMatchWithRecipes uses hud without a check, so
        // this method has to run first.
        player = &made;
        hud = &display;
        return made;
    }

    // Puts the image and the bar that fills it on one object. The world owns the result, so the
    // reference must not outlive the fixture.
    UI::SimpleProgressBar& MakeBar(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = world.CreateGameObject(name, &parent.GetTransform());
        auto& image = object.AddComponent<engine::Image>();
        auto& bar = object.AddComponent<UI::SimpleProgressBar>();
        bar.ProgressBarImage = &image;
        return bar;
    }
    engine::Text& MakeLabel(const std::string& name, engine::GameObject& parent) {
        return world.CreateGameObject(name, &parent.GetTransform()).AddComponent<engine::Text>();
    }

    std::shared_ptr<const AI::EnemyScriptableObject> Kind(const std::string& name) {
        auto kind = world.Assets().Load<AI::EnemyScriptableObject>("Enemies/" + name);
        // A missing asset fails the test but does not stop it: the null goes on to the caller, and
        // Weight accepts it.
        EXPECT_TRUE(kind) << name;
        return kind;
    }

    static std::shared_ptr<AI::Utility::SpawnWeight> Weight(
        std::shared_ptr<const AI::EnemyScriptableObject> kind, float weight, int fromLevel = 1) {
        auto entry = std::make_shared<AI::Utility::SpawnWeight>();
        // Braces evaluate from left to right, so the name is read before the pointer is moved
        // away. With a plain function call that order would not be guaranteed.
        entry->Enemy = {kind ? kind->Name : std::string(), std::move(kind)};
        entry->Weight = weight;
        // Both limits equal the weight, which leaves a weight scaled between them no room to
        // change from round to round.
        entry->MinWeight = weight;
        entry->MaxWeight = weight;
        // The first level at which this kind may appear; the default of 1 admits it from the first
        // round.
        entry->StartSpawningAtLevel = fromLevel;
        return entry;
    }

    // A classic recipe of Simple Enemies in one area, without scaling, whose first round is round 1
    // (a recipe's StartingLevel is the round before its first).
    std::shared_ptr<Model::GameSpawnInfoScriptableObject> MakeRecipe(int enemies = 3) {
        auto made = std::make_shared<Model::GameSpawnInfoScriptableObject>();
        made->ObjectName = "Test Recipe";
        made->Difficulty = Model::Difficulty::Classic;
        // Zero makes the first round level 1, in line with the rule above.
        made->StartingLevel = 0;
        made->IsStandardEnemyLinearScaling = true;
        made->IsBossLinearScaling = true;
        // The count of the first round. Tests pass small numbers to keep a round short.
        made->InitialEnemiesToSpawn = enemies;
        made->SpawnRate = 1.0f;
        // Bosses are due at every third level, one at a time, so a test reaches its first boss
        // round quickly.
        made->BossSpawnLevelInterval = 3;
        made->BossSpawnCount = 1;
        made->BaseHealthBonus = 100;
        made->BaseTimeleftBonus = 500;
        made->TimeLimitSeconds = 60;
        // With a single kind in the list the choice of enemy is fixed, whatever the random draw.
        made->SpawnWeights.push_back(Weight(Kind("Simple Enemy"), 1));
        // One area weight, to be paired by position with the first scene area. A test with more
        // areas must add a weight for each one it wants used.
        made->SpawnAreaWeights.push_back(std::make_shared<AI::Utility::SpawnAreaWeight>(1.0f, 1.0f, 1.0f, 1));
        made->StaticSpawnAreaWeights = true;
        return made;
    }

    // A spawn area: a flat box on the floor.
    engine::BoxCollider& MakeArea(const engine::Vec3& centre, const engine::Vec3& size = {4, 0, 4}) {
        // The default size has no height, so the area lies flat at the given centre, which should
        // be on the floor at y = 0.
        engine::GameObject& area = world.CreateGameObject("Spawn Area");
        area.GetTransform().SetPosition(centre);
        auto& box = area.AddComponent<engine::BoxCollider>();
        box.Size = size;
        // A trigger does not block anything, so enemies can spawn inside the box and walk out of
        // it.
        box.IsTrigger = true;
        // The order of the calls matters: the round controller and BuildSpawner match areas to the
        // recipe's weights by index.
        areas.push_back(&box);
        return box;
    }

    // Creates an inactive object with the component, so the caller can set fields before anything
    // runs. The Build methods activate what is listed here in order of creation; anyone who calls
    // this outside them must activate the object themselves.
    template <class T>
    T& Prepare(const std::string& name) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        prepared.push_back(&object);
        return object.AddComponent<T>();
    }

    using RecipePtr = std::shared_ptr<Model::GameSpawnInfoScriptableObject>;

    // The match's objects with the recipe; active, not yet started.
    void BuildMatch(RecipePtr recipe) { BuildMatchWithRecipes({std::move(recipe)}); }
    void BuildMatchWithRecipes(const std::vector<RecipePtr>& recipes) {
        // A test that placed no area gets one away from the player at the origin, so a recipe with
        // one area weight works as it is.
        if (areas.empty())
            MakeArea({12, 0, 12});
        pauser = &Prepare<Utility::Pauser>("Pauser");
        registry = &Prepare<AliveEnemyManager>("Alive Enemies");
        registry->SetJobExecutor(inlineJobs);
        scorePrefab = &MakeScorePrefab();
        points = &Prepare<PointManager>("Points");
        points->ScorePrefab = scorePrefab;
        bosses = &Prepare<FakeBossSpawner>("Bosses");
        pickups = &Prepare<FakeHealthPickups>("Health");
        endScreen = &Prepare<FakeEndScreen>("End Screen");
        offer = &Prepare<FakeExtraLifeOffer>("Opt In");
        spawner = &Prepare<AI::NavMeshAgentSpawner>("Spawner");
        spawner->BossSpawner = bosses;
        spawner->AliveEnemyManager = registry;
        spawner->PointManager = points;
        // Called after the other parts exist, because it copies their pointers as they are now;
        // one created later would stay null in the controller.
        round = &PrepareRoundController(recipes, areas.size());
        // Scoring and the round controller point at each other, so this half of the link has to
        // wait until the controller exists.
        points->RoundSpawner = round;
        hud->PointManager = points;
        hud->RoundSpawner = round;
        // The controller was prepared last, so it is activated last, when the parts it uses are
        // already awake.
        for (engine::GameObject* object : prepared)
            object->SetActive(true);
        // Subscribed after activation but before the first frame, so events raised while starting
        // or later are recorded, while any raised during activation itself are not.
        round->OnRoundEvent.Subscribe([this](RoundSpawner::RoundEventType type, const std::string& message) {
            events.push_back({type, message, Now()});
        });
        spawner->OnPoolsCreated.Subscribe([this] { poolsCreatedAt = Now(); });
    }

    // Links a controller to the parts already stored in the fixture. sceneAreas says how many
    // areas it receives, which lets a test give it fewer than the recipe has weights; a number
    // above the areas available is cut down.
    RoundSpawner& PrepareRoundController(const std::vector<RecipePtr>& recipes, std::size_t sceneAreas) {
        auto& made = Prepare<RoundSpawner>("Round");
        made.Spawner = spawner;
        made.Points = points;
        made.Pauser = pauser;
        made.HealthSpawner = pickups;
        made.EndMatchController = endScreen;
        made.OptInAdModal = offer;
        for (std::size_t i = 0; i < sceneAreas && i < areas.size(); ++i)
            made.CorrectlyOrderedSpawnAreas.emplace_back(areas[i]);
        for (const RecipePtr& recipe : recipes) {
            // A null recipe is left out, so a test can pass one to get a controller without any
            // recipe.
            if (recipe)
                made.GameSpawnInfos.push_back(recipe);
        }
        return made;
    }

    // Another round controller over the same spawner, created (not started) at once.
    RoundSpawner& AddRoundController(RecipePtr recipe, std::size_t sceneAreas) {
        // The fixture's round still points to the first controller, and the events of this one are
        // not recorded; a test has to use the returned reference.
        RoundSpawner& made = PrepareRoundController({std::move(recipe)}, sceneAreas);
        made.GetGameObject().SetActive(true);
        return made;
    }

    // Scoring and the enemy spawner alone, configured from the recipe as the round controller does,
    // the pools built.
    void BuildSpawner(RecipePtr recipe) {
        // Needs no display, pauser or round controller, so unlike BuildMatch it leaves hud
        // untouched. It returns void because it uses a fatal assertion.
        if (areas.empty())
            MakeArea({12, 0, 12});
        registry = &Prepare<AliveEnemyManager>("Alive Enemies");
        registry->SetJobExecutor(inlineJobs);
        points = &Prepare<PointManager>("Points");
        bosses = &Prepare<FakeBossSpawner>("Bosses");
        spawner = &Prepare<AI::NavMeshAgentSpawner>("Spawner");
        spawner->BossSpawner = bosses;
        spawner->AliveEnemyManager = registry;
        spawner->PointManager = points;
        spawner->EnemyPrefabs = recipe->SpawnWeights;
        // Weights and areas are paired by index up to the shorter list. With two weights and one
        // area, the second weight is dropped.
        for (std::size_t i = 0; i < recipe->SpawnAreaWeights.size() && i < areas.size(); ++i) {
            // Copied before the scene collider is attached, so the recipe's own entry stays free
            // of scene objects and can be used again.
            auto area = std::make_shared<AI::Utility::SpawnAreaWeight>(*recipe->SpawnAreaWeights[i]);
            area->SpawnArea = engine::Handle<engine::Collider>(areas[i]);
            spawner->SpawnAreas.push_back(area);
        }
        spawner->SpawnDelay = recipe->SpawnRate;
        spawner->ActiveGameSpawnInfo = recipe;
        spawner->BaseDifficultyMultiplier =
            std::make_shared<Model::LinearDifficultyMultiplier>(recipe->StandardEnemyLinearDifficulty);
        // These subscriptions come before activation, so pools finished during activation would be
        // noticed too.
        spawner->OnPoolsCreated.Subscribe([this] { poolsCreatedAt = Now(); });
        spawner->OnLastEnemySpawn.Subscribe([this] { lastSpawnEvents.push_back(Now()); });
        spawner->EndRoundAction.Subscribe([this] { ++roundsCleared; });
        for (engine::GameObject* object : prepared)
            object->SetActive(true);
        // The time starts at -1, so any value from 0 up means that the pools exist. On a timeout
        // the assertion leaves this method only; the calling test goes on.
        ASSERT_TRUE(StepUntil([this] { return poolsCreatedAt >= 0; }, 3));
    }

    // The floating score template: an inactive object with a 3D text and its fader.
    engine::TextMesh3D& MakeScorePrefab() {
        // Not entered in the prepared list, so the Build methods leave it inactive. It is a
        // template to copy, not a text to show.
        engine::GameObject& object = world.CreateGameObject("Score Text");
        object.SetActive(false);
        auto& text = object.AddComponent<engine::TextMesh3D>();
        object.AddComponent<UI::FadeTextInOut>().Text = &text;
        return text;
    }

    // Enemies given out by the spawner's pools and still active.
    std::vector<AI::Enemy*> ActiveEnemies() const {
        std::vector<AI::Enemy*> found;
        for (AI::Enemy* enemy : world.FindObjectsOfType<AI::Enemy>())
            if (!enemy->IsDead())
                found.push_back(enemy);
        return found;
    }
    int KillActiveEnemies() {
        // The list is taken before the first blow, so deaths that change the set of enemies do not
        // disturb the loop. An enemy that appears because of a death is left for the next call.
        const auto enemies = ActiveEnemies();
        for (AI::Enemy* enemy : enemies)
            enemy->TakeDamage(100000, kPlayerId);
        return static_cast<int>(enemies.size());
    }

    // Keeps the order in which the events were raised, so front() is the first of its kind. An
    // empty result means that none was raised.
    std::vector<RoundEventRecord> EventsOf(RoundSpawner::RoundEventType type) const {
        std::vector<RoundEventRecord> found;
        for (const RoundEventRecord& event : events)
            if (event.type == type)
                found.push_back(event);
        return found;
    }

    // Matches part of a message, with case, at exactly the given level. A short text may therefore
    // count more messages than intended.
    int CountLogs(engine::LogLevel level, const std::string& text) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == level && entry.message.find(text) != std::string::npos)
                ++count;
        return count;
    }

    Utility::GlobalGameVariables& Game() { return Utility::GlobalGameVariables::Instance(); }

    // Members are initialised in the order of declaration. This one must stay above the world, so
    // that the types are known before the world and its systems are built.
    bool registered = RegisterTypes();
    engine::World world{ProjectAssets()};
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>(world);
    engine::NavigationSystem& nav = world.AddSystem<engine::NavigationSystem>(world);
    engine::InlineExecutor inlineJobs;

    // These pointers do not own anything: the world does. They stay null until the method that
    // creates the part has run, and BuildSpawner fills fewer of them than BuildMatch.
    Player* player = nullptr;
    UI::InGameUI* hud = nullptr;
    std::vector<engine::BoxCollider*> areas;
    std::vector<engine::GameObject*> prepared;
    Utility::Pauser* pauser = nullptr;
    AliveEnemyManager* registry = nullptr;
    engine::TextMesh3D* scorePrefab = nullptr;
    PointManager* points = nullptr;
    FakeBossSpawner* bosses = nullptr;
    FakeHealthPickups* pickups = nullptr;
    FakeEndScreen* endScreen = nullptr;
    FakeExtraLifeOffer* offer = nullptr;
    AI::NavMeshAgentSpawner* spawner = nullptr;
    RoundSpawner* round = nullptr;
    std::vector<RoundEventRecord> events;
    // Negative until the spawner reports its pools; afterwards the time of that report, which may
    // be 0.
    float poolsCreatedAt = -1;
    // Filled by BuildSpawner alone, as is roundsCleared below; after BuildMatch a test reads
    // events instead.
    std::vector<float> lastSpawnEvents;
    int roundsCleared = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
