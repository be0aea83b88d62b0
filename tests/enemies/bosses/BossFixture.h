/*
 * Gives the tests a ready world, helpers that place players, registries and bosses in it, and a
 * boss that writes down what it does. SetUp prepares the ground and the canvas; a test that needs
 * a registry calls MakeRegistry before SpawnBoss, because the boss takes the pointer at that
 * moment. Time moves only when Step or StepTo is called, in frames of fixed length, so the times
 * TestBoss records can be compared with exact limits. The registry and canvas pointers are shared
 * by the helpers, and the world owns the objects behind them.
 */
#pragma once
// A small world for the boss tests: physics and navigation over a 40 x 40 m floor, a health-bar
// canvas, the player's recording body, and a test boss kind ("Test Boss") built the way the real
// kinds are: two timed specials that a pause holds, combo counting, a recorded jump. The designer
// data of the tests (boss, add and thrown-object templates) lives in tests/enemies/bosses/fixtures.

// Enemy.h names QuarnSoftware::UI::Utility unqualified: it must come before any declaration of
// QuarnSoftware::Dunmarch::UI.
#include "enemies/Enemy.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreRuntimeTypes.h"
#include "core/GlobalGameVariables.h"
#include "core/LinearDifficultyMultiplier.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/EnemyTypes.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/Boss.h"
#include "enemies/bosses/BossTypes.h"
#include "enemies/bosses/TimedSpecial.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/base/Random.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "tests/enemies/EnemyFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {

class TestBossConfiguration : public AI::EnemyScriptableObject {
public:
    // Seconds from set-up (and from each run) to each special.
    float SpecialDelay = 30;

    // Returns a separate copy, so a set-up that takes a changeable configuration works on that and
    // leaves the loaded asset alone. A new field has to be copied here as well as listed in
    // StaticType; if it is missed here, the copy falls back to the default, such as 30 for the
    // delay.
    std::shared_ptr<TestBossConfiguration> Create() const {
        auto copy = CopyBaseValues(std::make_shared<TestBossConfiguration>());
        copy->SpecialDelay = SpecialDelay;
        return copy;
    }

    static const engine::TypeInfo& StaticType() {
        // Built on the first call and shared by all later ones.
        static const engine::TypeInfo type =
            engine::TypeInfo::MakeDerived<TestBossConfiguration, AI::EnemyScriptableObject>(
                "TestBossConfiguration",
                [](auto& t) { t.Field("SpecialDelay", &TestBossConfiguration::SpecialDelay); });
        return type;
    }
};

// A boss whose specials, jumps and set-ups leave a trace in public fields. Each special arms a
// timer, and its run records the time and arms the timer again, so specials repeat until a pause
// cancels them.
class TestBoss : public AI::Bosses::Boss<TestBossConfiguration> {
    DUNMARCH_COMPONENT(TestBoss)
public:
    AI::Bosses::TimedSpecial Special1{"Special1"};
    AI::Bosses::TimedSpecial Special2{"Special2"};
    // Replaced by the configuration's value at set-up; 30 holds only until then.
    float SpecialDelay = 30;
    // Game times at which each special ran.
    std::vector<float> Special1Runs;
    std::vector<float> Special2Runs;
    std::vector<engine::Vec3> Jumps;
    std::vector<float> JumpTimes;
    int Setups = 0;
    int SetupLevel = 0;

    // The delay must be stored before SetupSpecialAttacks, because the two handlers arm their
    // timers with it. In the other order a special could be armed with the value of an earlier
    // life of this pooled boss.
    void SetupFromScriptableObject(TestBossConfiguration& config,
                                   const Model::DifficultyMultiplier& multiplier, int Level) override {
        UpdateStatsFromDifficulty(config, multiplier, Level);
        AI::Enemy::SetupFromScriptableObject(config);
        SpecialDelay = config.SpecialDelay;
        ++Setups;
        SetupLevel = Level;
        SetupSpecialAttacks();
    }
    // Each run calls this again, so with a delay of 30 a special armed at 0 s runs at about 30, 60
    // and 90 s. The callback holds a plain pointer to this boss.
    void HandleSpecialAttack1() override {
        Special1.Arm(*this, SpecialDelay, [this] { RunSpecial1(); });
    }
    void HandleSpecialAttack2() override {
        Special2.Arm(*this, SpecialDelay, [this] { RunSpecial2(); });
    }
    // Only counts towards the combo and deals no damage here, which is why tests look at the boss
    // and not at the player.
    void DoAttack() override { CountComboAttack(State::ATTACK, 1.66f, 2.66f); }
    // Records the leap without moving the boss. Both lists grow together, so the same index gives
    // a leap's target and its time.
    void DoJumpAttack(const engine::Vec3& Position) override {
        Jumps.push_back(Position);
        JumpTimes.push_back(GetWorld().Time().Now());
    }

    // A second pause returns at once, so the timers are cancelled once per pause.
    void OnPause() override {
        if (IsPaused())
            return;
        Pausable::OnPause();
        Special1.Cancel(*this);
        Special2.Cancel(*this);
    }
    // Mirrors OnPause and does nothing unless the boss is paused. A special that is no longer
    // allowed stays cancelled. One that resumes gets its callback anew, and after that run it is
    // armed with the full delay again.
    void OnResume() override {
        if (!IsPaused())
            return;
        Pausable::OnResume();
        if (IsSpecialAttack1Allowed())
            Special1.Resume(*this, [this] { RunSpecial1(); });
        if (IsSpecialAttack2Allowed())
            Special2.Resume(*this, [this] { RunSpecial2(); });
    }

    // The protected helpers, for the tests.
    using BaseBoss::CountComboAttack;
    using BaseBoss::ScaleBossStats;

private:
    // Arming follows the record, so the next delay counts from this run.
    void RunSpecial1() {
        Special1Runs.push_back(GetWorld().Time().Now());
        HandleSpecialAttack1();
    }
    void RunSpecial2() {
        Special2Runs.push_back(GetWorld().Time().Now());
        HandleSpecialAttack2();
    }
};

// Inline because several test files include this header. The empty function lists no fields, so
// the type adds none to those of BaseBoss.
inline const engine::TypeInfo& TestBoss::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TestBoss, AI::Bosses::BaseBoss>("TestBoss", [](auto&) {});
    return type;
}

inline engine::WorldConfig BossFixtureAssets() {
    engine::WorldConfig config;
    // The build must define DUNMARCH_SOURCE_DIR as a string literal, since the path is put
    // together from it.
    config.assetRoot = std::string(DUNMARCH_SOURCE_DIR) + "/tests/enemies/bosses/fixtures";
    return config;
}

class BossFixture : public GameStateFixture {
protected:
    static constexpr float kFrame = 0.02f;
    static constexpr const char* kBossPath = "Bosses/Test Boss";

    // Returns a value only so that it can initialise a member, which makes it run before the world
    // is built.
    static bool RegisterTypes() {
        engine::RegisterCoreTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterUiTypes();
        UI::RegisterUiToolkitTypes();
        RegisterCoreRuntimeTypes();
        RegisterEnemyTypes();
        RegisterBossTypes();
        AI::Bosses::RegisterBossKind<TestBoss>();
        return true;
    }

    void SetUp() override {
        GameStateFixture::SetUp();
        // A fixed seed gives each test the same random numbers, whatever ran before it.
        engine::Random::Shared().Seed(7);
        // The difficulty lives in a global object that outlasts a test, so it is set again each
        // time.
        SetDifficulty(Model::Difficulty::Classic);
        engine::GameObject& floor = world.CreateGameObject("Floor");
        // The floor is 1 m thick and centred at -0.5, which puts its top at y = 0. It reaches 20 m
        // from the origin along x and z.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::NavMeshSource>().Size = {40, 1, 40};
        floor.AddComponent<engine::BoxCollider>().Size = {40, 1, 40};
        // Must follow the adding of the source above, or the navigation data would not include the
        // floor.
        nav.Rebuild();
        canvas = &world.CreateGameObject("Health Bar Canvas").AddComponent<engine::Canvas>();
    }

    void TearDown() override {
        // Warnings and errors are printed only for a failed test, and before the base class tears
        // down.
        if (HasFailure())
            for (const engine::LogEntry& entry : log.Entries())
                if (entry.level != engine::LogLevel::Info)
                    std::cerr << engine::Log::LevelName(entry.level) << ": " << entry.message << "\n";
        GameStateFixture::TearDown();
    }

    static void SetDifficulty(Model::Difficulty difficulty) {
        Utility::GlobalGameVariables::Instance().Difficulty = difficulty;
    }

    float Now() const { return world.Time().Now(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Steps whole frames, so it can end up to one frame late: from 0, StepTo(0.05) stops at 0.06.
    // The margin of 0.0001 keeps rounding from adding a frame when the clock reads a hair below
    // the target. A time already reached runs no frame.
    void StepTo(float time) {
        while (Now() < time - 1e-4f)
            world.Step(kFrame);
    }

    RecordingPlayer& MakePlayer(const engine::Vec3& feet) {
        engine::GameObject& body = world.CreateGameObject("Player Body");
        body.SetLayer(engine::Layers::NameToLayer("Player"));
        // The capsule is 2 m high, so its centre goes 1 m above the feet.
        body.GetTransform().SetPosition(feet + engine::Vec3{0, 1, 0});
        body.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        auto& rigidbody = body.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the body stays where the test put it.
        rigidbody.IsKinematic = true;
        rigidbody.UseGravity = false;
        return body.AddComponent<RecordingPlayer>();
    }

    // Replaces the fixture's pointer, but an earlier registry stays in the world and bosses
    // spawned before keep using it.
    AliveEnemyManager& MakeRegistry() {
        registry = &world.CreateGameObject("Alive Enemies").AddComponent<AliveEnemyManager>();
        registry->SetJobExecutor(inlineJobs);
        // The registry tracks a fixed list of kinds; the test kinds join it.
        registry->EnemiesAlive.push_back({"Test Boss", {}});
        registry->EnemiesAlive.push_back({"Test Add", {}});
        return *registry;
    }

    std::shared_ptr<const TestBossConfiguration> BossAsset() {
        auto asset = world.Assets().Load<TestBossConfiguration>(kBossPath);
        EXPECT_TRUE(asset);
        return asset;
    }

    // A test boss taken from its pool at `at` and set up as the boss spawner does (without its
    // scaling): registry, health bar, kind set-up for round `level`, chaser after `target`, Spawn.
    TestBoss& SpawnBoss(const engine::Vec3& at, engine::GameObject* target = nullptr, int level = 1) {
        // The pool is found by name, so later calls in a test share it and may return a boss used
        // before, with its recorded lists still filled.
        engine::ObjectPool& pool = engine::ObjectPool::GetOrCreate(
            world, "Test Boss Pool", world.Assets().LoadTemplate("Templates/Test Boss"), {.size = 2});
        engine::GameObject* object = pool.NextFree(at, engine::math::kIdentity);
        TestBoss* boss = object->GetComponent<TestBoss>();
        // Null when the test made no registry, in which case the spawn is not reported below
        // either.
        boss->AliveEnemyManager = registry;
        boss->SetupHealthBar(&canvas->GetTransform());
        auto copy = BossAsset()->Create();
        boss->SetupFromBossConfiguration(*copy, multiplier, level);
        auto* chaser = object->GetComponent<AI::NavMeshAgentFollowTarget>();
        chaser->SetupFromScriptableObject(*copy);
        boss->TakeDamage(0, "");
        object->GetTransform().SetPosition(at);
        boss->SpawnLocation = at;
        boss->Spawn();
        chaser->FollowTarget = target;
        // The target is set before the chase is scheduled, and the chase waits out the spawn
        // animation.
        chaser->StartChasing(AI::Enemy::SPAWN_ANIMATION_TIME);
        if (registry)
            registry->OnEnemySpawn(*boss);
        return *boss;
    }

    int CountLogs(engine::LogLevel level, const std::string& text) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == level && entry.message.find(text) != std::string::npos)
                ++count;
        return count;
    }

    // Members are initialised in the order written: the types must be registered before the world
    // exists, and the world before the two systems added to it.
    bool registered = RegisterTypes();
    engine::World world{BossFixtureAssets()};
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>(world);
    engine::NavigationSystem& nav = world.AddSystem<engine::NavigationSystem>(world);
    engine::InlineExecutor inlineJobs;
    // Round factors that make every scaled value visible: per round +50 % health, +10 % speed, +25 %
    // damage, -25 % attack interval, +100 % points, +40 % spawn count, +30 % experience.
    Model::LinearDifficultyMultiplier multiplier{0.5f, 0.1f, 0.25f, 0.25f, 1.0f,
                                                 0.4f, 0.0f, 0.0f,  0.3f,  0.0f};
    engine::Canvas* canvas = nullptr;
    AliveEnemyManager* registry = nullptr;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
