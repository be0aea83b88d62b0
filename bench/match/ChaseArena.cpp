/*
 * Builds a small world with a navigation mesh, one player and a crowd of agents, then advances it
 * in fixed frames so that two ways of building the same crowd can be compared. Construction runs
 * in a fixed order: arena and mesh, player, then agents, since each stage uses what the one before
 * left behind. Both builds share the start positions, the kinds and the delay before the chase,
 * and both fill the same list of agent handles. In the game build the enemies steer themselves; in
 * the bare build each step hands out destinations before the world advances.
 */
#include "ChaseArena.h"

#include <cmath>
#include <string>

#include "app/dunmarch/EngineSetup.h"
#include "app/dunmarch/TypeRegistration.h"
#include "core/GlobalGameVariables.h"
#include "core/LinearDifficultyMultiplier.h"
#include "core/PlatformServices.h"
#include "core/Settings.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace bench_match {
namespace {

using QuarnSoftware::Dunmarch::AI::EnemyScriptableObject;

const char* const kKinds[] = {"Enemies/Simple Enemy", "Enemies/Fast Enemy", "Enemies/Slow Enemy",
                              "Enemies/Ranged Enemy"};
// Frames between two destinations of one bare agent: the chase loop's 0.1 s.
constexpr int kRetargetFrames = 6;
// Both builds wait this long before they chase, so their crowds set off at the same simulated
// time.
constexpr float kChaseDelay = QuarnSoftware::Dunmarch::AI::Enemy::SPAWN_ANIMATION_TIME;

std::unique_ptr<engine::World> MakeWorld() {
    dunmarch_app::RegisterAllTypes();  // before the world: its input system reads its map as a record
    engine::Log::SetConsoleEnabled(false);
    // A fresh game state: a bot match run before in this process may have left the game paused.
    QuarnSoftware::Dunmarch::Utility::PlatformServices::SetDeviceType(
        QuarnSoftware::Dunmarch::Utility::DeviceType::Desktop);
    // Game state and settings are shared by the whole process, so they are reset before each new
    // world.
    QuarnSoftware::Dunmarch::Utility::GlobalGameVariables::ResetInstance();
    QuarnSoftware::Dunmarch::Utility::Settings::ResetInstance();
    engine::WorldConfig config;
    config.assetRoot = std::string(DUNMARCH_SOURCE_DIR) + "/assets";
    auto world = std::make_unique<engine::World>(config);
    dunmarch_app::InstallEngineSystems(*world);
    return world;
}

// The collider and the navigation source get the same size, so what blocks bodies also shapes the
// mesh. A box that is not walkable cuts its area out of it.
void AddBox(engine::World& world, const engine::Vec3& centre, const engine::Vec3& size, bool walkable) {
    engine::GameObject& box = world.CreateGameObject(walkable ? "Floor" : "Pillar");
    box.SetLayer(engine::Layers::NameToLayer(walkable ? "Floor" : "Default"));
    box.GetTransform().SetPosition(centre);
    box.AddComponent<engine::BoxCollider>().Size = size;
    auto& source = box.AddComponent<engine::NavMeshSource>();
    source.Size = size;
    source.Area = walkable ? engine::kNavAreaWalkable : engine::kNavAreaNotWalkable;
}

// Spread over a ring 8 to 28 m around the player, on the mesh.
engine::Vec3 StartPosition(engine::World& world, int index, int count) {
    // Each index turns about 137.5 degrees further, so agents with neighbouring indexes start well
    // apart instead of side by side.
    const float angle = 2.39996323f * static_cast<float>(index);
    // The square root puts more agents on the wider outer circles, which evens out the crowding.
    // For a count of 1000, index 0 starts at about 8.4 m and index 999 at about 28 m.
    const float radius =
        8.0f + 20.0f * std::sqrt((static_cast<float>(index) + 0.5f) / static_cast<float>(count));
    const engine::Vec3 wanted{radius * std::cos(angle), 0, radius * std::sin(angle)};
    // The wanted point may lie inside a pillar, so the nearest mesh point within 4 m is taken;
    // without a hit the raw point is used.
    engine::NavMeshHit hit;
    engine::NavigationSystem::Of(world)->SamplePosition(wanted, hit, 4.0f, engine::kNavAllAreas);
    return hit.hit ? hit.position : wanted;
}

// Kinds take turns by index: agents 0, 4 and 8 are of the first kind. The same index gives the
// same kind in both builds.
std::shared_ptr<const EnemyScriptableObject> KindOf(engine::World& world, int index) {
    return world.Assets().Load<EnemyScriptableObject>(kKinds[index % std::size(kKinds)]);
}

}  // namespace

ChaseArena::ChaseArena(Build build, int agents) : m_Build(build), m_World(MakeWorld()) {
    BuildArena();
    if (m_Build == Build::Game) {
        MakeGamePlayer();
        // Must exist before the first game enemy, because SpawnGameEnemy looks it up in the world
        // and uses the result at once.
        m_World->CreateGameObject("Alive Enemies").AddComponent<QuarnSoftware::Dunmarch::AliveEnemyManager>();
    } else {
        MakeBarePlayer();
    }
    for (int i = 0; i < agents; ++i) {
        if (m_Build == Build::Game)
            SpawnGameEnemy(i);
        else
            SpawnBareAgent(i);
    }
}

// Defined here because the header only declares World, and the owning pointer needs the complete
// type to delete it.
ChaseArena::~ChaseArena() = default;

void ChaseArena::BuildArena() {
    // The floor is 1 m thick and centred at -0.5, so its top lies at height 0; the obstacles are 2
    // m high and centred at 1, so they stand on it.
    AddBox(*m_World, {0, -0.5f, 0}, {64, 1, 64}, true);
    for (const engine::Vec3& pillar : {engine::Vec3{-14, 1, -14}, engine::Vec3{14, 1, -14},
                                       engine::Vec3{-14, 1, 14}, engine::Vec3{14, 1, 14}})
        AddBox(*m_World, pillar, {4, 2, 4}, false);
    AddBox(*m_World, {0, 1, 22}, {18, 2, 1}, false);
    // Runs after the last box and before any agent is placed, since StartPosition samples the
    // finished mesh.
    engine::NavigationSystem::Of(*m_World)->Rebuild();
}

void ChaseArena::MakeGamePlayer() {
    engine::GameObject* root = m_World->Instantiate(m_World->Assets().LoadTemplate("Templates/Player"));
    auto* player = root->GetComponent<QuarnSoftware::Dunmarch::Player>();
    player->PlayerObject->GetTransform().SetPosition({0, 1, 0});
    // The enemies reach and hit the player; it must outlive the measurement.
    player->Health->MaxHealth = player->Health->CurrentHealth = 1 << 30;
    m_Target = player->PlayerObject.Get();
}

void ChaseArena::MakeBarePlayer() {
    engine::GameObject& body = m_World->CreateGameObject("Player Body");
    body.SetLayer(engine::Layers::NameToLayer("Player"));
    body.GetTransform().SetPosition({0, 1, 0});
    body.AddComponent<engine::CapsuleCollider>(0.4f, 1.8f);
    auto& rigidbody = body.AddComponent<engine::Rigidbody>();
    // A kinematic body without gravity is not pushed away by the crowd and does not fall, so the
    // target stays put.
    rigidbody.IsKinematic = true;
    rigidbody.UseGravity = false;
    m_Target = &body;
}

// As the wave spawner sets up a pooled enemy.
void ChaseArena::SpawnGameEnemy(int index) {
    static const QuarnSoftware::Dunmarch::Model::LinearDifficultyMultiplier multiplier;
    // The loaded kind is const and shared by its enemies, so the difficulty is applied to a copy
    // made for this enemy.
    auto clone = KindOf(*m_World, index)->Create();
    clone->UpdateStatsFromDifficulty(multiplier, 1);
    engine::ObjectPool& pool = engine::ObjectPool::GetOrCreate(
        *m_World, clone->Name, m_World->Assets().LoadTemplate(clone->ModelPrefab), {.size = 15});
    // The count is fixed at 1000 whatever the size of the crowd, so a given index starts at the
    // same place in every run and in both builds. A crowd of 100 therefore fills only the inner
    // part of the ring, out to about 14.3 m.
    const engine::Vec3 at = StartPosition(*m_World, index, 1000);
    engine::GameObject* object = pool.NextFree(at, engine::math::kIdentity);
    auto* enemy = object->GetComponentInChildren<QuarnSoftware::Dunmarch::AI::Enemy>();
    enemy->SetupFromScriptableObject(*clone);
    enemy->TakeDamage(0, std::string());
    auto* chaser = object->GetComponent<QuarnSoftware::Dunmarch::AI::NavMeshAgentFollowTarget>();
    chaser->SetupFromScriptableObject(*clone);
    enemy->Agent = object->GetComponent<engine::NavMeshAgent>();
    enemy->Spawn();
    chaser->MinMovementDistance = 0.25f;
    object->GetTransform().SetPosition(at);
    enemy->SpawnLocation = at;
    chaser->FollowTarget = m_Target;
    chaser->StartChasing(kChaseDelay);
    object->SetLayer(engine::Layers::NameToLayer("Enemies"));
    m_World->FindObjectOfType<QuarnSoftware::Dunmarch::AliveEnemyManager>()->OnEnemySpawn(*enemy);
    m_Agents.push_back(enemy->Agent);
}

void ChaseArena::SpawnBareAgent(int index) {
    const EnemyScriptableObject& kind = *KindOf(*m_World, index);
    engine::GameObject& object = m_World->CreateGameObject(kind.Name);
    object.SetLayer(engine::Layers::NameToLayer("Enemies"));
    // The mesh point is raised by the kind's base offset, the same offset the agent is given
    // below.
    object.GetTransform().SetPosition(StartPosition(*m_World, index, 1000) +
                                      engine::Vec3(0, kind.BaseOffset, 0));
    object.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
    auto& rigidbody = object.AddComponent<engine::Rigidbody>();
    rigidbody.IsKinematic = true;
    rigidbody.UseGravity = false;
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    // These settings come straight from the kind, without the difficulty step that the game build
    // applies to its copy.
    agent.Speed = kind.Speed;
    agent.Acceleration = kind.Acceleration;
    agent.AngularSpeed = kind.AngularSpeed;
    agent.StoppingDistance = kind.StoppingDistance;
    agent.BaseOffset = kind.BaseOffset;
    m_Agents.push_back(&agent);
}

void ChaseArena::WarmUp() {
    // Four seconds after the chase starts add about 240 frames at 60 per second.
    const int frames = static_cast<int>((kChaseDelay + 4.0f) / kFrame);
    for (int i = 0; i < frames; ++i)
        Step();
}

void ChaseArena::Step() {
    // Nothing is sent out during the delay, matching the value the game build passes to
    // StartChasing.
    if (m_Build == Build::Bare && static_cast<float>(m_Frame) * kFrame >= kChaseDelay) {
        const engine::Vec3 target = m_Target->GetTransform().Position();
        // Spreads the path requests over six frames: frame 7 serves agents 1, 7, 13 and so on.
        // Each agent is served every sixth frame, or 0.1 s, and no single frame carries the whole
        // crowd.
        for (std::size_t i = m_Frame % kRetargetFrames; i < m_Agents.size(); i += kRetargetFrames)
            if (engine::NavMeshAgent* agent = m_Agents[i].Get())
                agent->SetDestination(target);
    }
    // The step comes after the new destinations, so they already count in this frame.
    m_World->Step(kFrame);
    ++m_Frame;
}

// Handles whose agent is gone are skipped and not counted; with none left the answer is 0 rather
// than a division by zero.
float ChaseArena::MeanDistance() const {
    const engine::Vec3 target = m_Target->GetTransform().Position();
    float total = 0;
    int count = 0;
    for (const auto& handle : m_Agents) {
        if (const engine::NavMeshAgent* agent = handle.Get()) {
            const engine::Vec3 offset = agent->GetTransform().Position() - target;
            // Only x and z count, because agents and player have their origins at different
            // heights and that difference would never close.
            total += glm::length(engine::Vec2(offset.x, offset.z));
            ++count;
        }
    }
    return count ? total / static_cast<float>(count) : 0;
}

}  // namespace bench_match
