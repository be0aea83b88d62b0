/*
 * Drives one navigation agent from a repeating loop. The loop writes the target's position into
 * followTargetData and sends the agent to that record's MoveTarget, which the movement jobs fill
 * in between steps, so the record is the only meeting point of the two. Set-up has to come before
 * chasing, because placement on the mesh uses the agent's type id and base offset. Both the pause
 * callbacks and the loop switch the agent on and off.
 */
#include "enemies/NavMeshAgentFollowTarget.h"

#include <cmath>

#include "core/GlobalGameVariables.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyScriptableObject.h"
#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/navigation/NavigationSystem.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
// Metres searched around the agent, then around the spawn point, for a place on the mesh.
constexpr float kNearSampleDistance = 1.0f;
constexpr float kFarSampleDistance = 50.0f;
// Seconds between a failed placement and the OnResume call that switches the agent on again.
constexpr float kRetryDelay = 0.1f;
}  // namespace

void NavMeshAgentFollowTarget::OnPause() {
    Pausable::OnPause();
    SetAgentEnabled(false);
}

void NavMeshAgentFollowTarget::OnResume() {
    Pausable::OnResume();
    // The agent must be enabled before the call below, since SendAgentTo drops a destination for a
    // disabled agent. The agent heads straight for the target here; a later loop step replaces
    // that with MoveTarget.
    SetAgentEnabled(true);
    SendAgentTo(TargetPosition() + Offset);
}

// An agent that is already assigned or already on the object is reused, so setting up a pooled
// enemy again does not add a second one. Avoidance priority is derived from speed: Speed 3.5 gives
// floor(100 - 10.5) = 89.
void NavMeshAgentFollowTarget::SetupFromScriptableObject(const EnemyScriptableObject& Enemy) {
    if (!Agent) {
        engine::NavMeshAgent* existing = GetGameObject().GetComponent<engine::NavMeshAgent>();
        Agent = existing ? existing : &GetGameObject().AddComponent<engine::NavMeshAgent>();
    }
    engine::NavMeshAgent& agent = *Agent;
    agent.Speed = Enemy.Speed;
    agent.AngularSpeed = Enemy.AngularSpeed;
    agent.Acceleration = Enemy.Acceleration;
    agent.StoppingDistance = Enemy.StoppingDistance;
    agent.AutoBraking = Enemy.AutoBraking;
    agent.AutoRepath = Enemy.AutoRepath;
    agent.AutoTraverseOffMeshLink = Enemy.AutoTraverseOffMeshlink;
    agent.BaseOffset = Enemy.BaseOffset;
    agent.ObstacleAvoidanceQuality = engine::NavObstacleAvoidance::Low;
    // Faster enemies get a lower number, which counts as more important.
    agent.AvoidancePriority = static_cast<int>(std::floor(100.0f - 3.0f * Enemy.Speed));
    AiUpdateInterval = Enemy.AiUpdateInterval;
    agent.AgentTypeId = AgentTypeIdFor(Enemy.AiType);
    // The record is rebuilt from scratch, which discards whatever was set on it before, so
    // IsRanged has to be assigned afterwards.
    followTargetData = FollowTargetData(*this);
    followTargetData.IsRanged = Enemy.IsRanged;
}

// Turns the configuration's index into the id the navigation system uses; the two numbers need not
// be equal. A missing navigation system and an unknown index both end in the warning and id 0.
int NavMeshAgentFollowTarget::AgentTypeIdFor(int aiType) const {
    engine::NavigationSystem* navigation = engine::NavigationSystem::Of(GetWorld());
    const engine::NavAgentType* type = navigation ? navigation->AgentTypeAt(aiType) : nullptr;
    if (!type) {
        engine::Log::Warning("No navigation agent type at index " + std::to_string(aiType) + " for " +
                             Name() + "; using agent type 0");
        return 0;
    }
    return type->id;
}

void NavMeshAgentFollowTarget::StartChasing(float Delay) {
    // The call is registered under a name so that OnDisabled can cancel it while it is still
    // pending.
    Invoke(START_CHASING_METHOD_NAME, Delay, [this] { StartChasing(); });
}

// Placement comes first because SendAgentTo needs an agent that is on the mesh. The first
// destination is the target itself rather than MoveTarget.
void NavMeshAgentFollowTarget::StartChasing() {
    PlaceOnNavMesh();
    SendAgentTo(TargetPosition());
    StartRoutine(MoveAgent());
}

// Ends the loop but leaves the agent enabled with its last destination. A caller that wants the
// enemy to stand still must disable the agent too, as BaseBoss does.
void NavMeshAgentFollowTarget::StopChasing() {
    StopAllRoutines();
}

// Tries a short search around the agent's foot point, then a wide one. The first try has already
// rewritten the enemy's SpawnLocation, so the wide search starts from the first hit or from the
// object's own position.
void NavMeshAgentFollowTarget::PlaceOnNavMesh() {
    engine::NavMeshAgent* agent = Agent.Get();
    engine::NavigationSystem* navigation = engine::NavigationSystem::Of(GetWorld());
    if (!agent || !navigation)
        return;
    // Set once: after the first success the value is no longer negative, so later spawns keep it.
    if (ActiveSurface < 0 && navigation->HasNavMesh(agent->AgentTypeId))
        ActiveSurface = agent->AgentTypeId;
    // The agent's origin sits BaseOffset above the mesh. With the origin at height 1.5 and an
    // offset of 1.5 the search starts at height 0; without the subtraction the offset alone would
    // exceed the 1 m search distance.
    const engine::Vec3 base = agent->GetTransform().Position() - engine::math::kUp * agent->BaseOffset;
    if (navigation->SamplePosition(base, Hit, kNearSampleDistance, engine::kNavAllAreas,
                                   agent->AgentTypeId)) {
        agent->Warp(Hit.position);
        SetEnemySpawnLocation(Hit.position);
    } else {
        SetEnemySpawnLocation(GetTransform().Position());
    }
    // Asks the agent itself instead of relying on the search result, so an agent that already
    // stood on the mesh also passes.
    if (agent->IsOnNavMesh())
        return;
    const Enemy* enemy = GetGameObject().GetComponent<Enemy>();
    const engine::Vec3 spawn = enemy ? enemy->SpawnLocation : GetTransform().Position();
    if (navigation->SamplePosition(spawn, Hit, kFarSampleDistance, engine::kNavAllAreas,
                                   agent->AgentTypeId)) {
        agent->Warp(Hit.position);
        SetEnemySpawnLocation(Hit.position);
        return;
    }
    agent->SetEnabled(false);
    Invoke(ON_RESUME, kRetryDelay, [this] { OnResume(); });
}

void NavMeshAgentFollowTarget::SetEnemySpawnLocation(const engine::Vec3& location) {
    if (Enemy* enemy = GetGameObject().GetComponent<Enemy>())
        enemy->SpawnLocation = location;
}

void NavMeshAgentFollowTarget::OnDisabled() {
    StopAllRoutines();
    // A pooled enemy that goes back to its pool must not start chasing from its last life's call.
    CancelInvoke(START_CHASING_METHOD_NAME);
}

engine::Routine NavMeshAgentFollowTarget::MoveAgent() {
    while (GetGameObject().ActiveInHierarchy()) {
        // A paused loop keeps running and only holds the agent disabled, so the chase picks up
        // again without a new StartChasing.
        if (IsGamePaused()) {
            SetAgentEnabled(false);
        } else {
            followTargetData.TargetPosition = TargetPosition();
            SetAgentEnabled(true);
            // Within 0.25 m of MoveTarget no new destination is sent and the agent keeps the one
            // it has.
            if (engine::math::Distance(followTargetData.MoveTarget, GetTransform().Position()) >
                DESTINATION_TOLERANCE)
                SendAgentTo(followTargetData.MoveTarget);
        }
        // Reached from both branches; without a wait on the paused one the loop would never yield.
        co_await engine::wait::Seconds{AiUpdateInterval};
    }
}

engine::Vec3 NavMeshAgentFollowTarget::TargetPosition() const {
    const engine::GameObject* target = FollowTarget.Get();
    return target ? target->GetTransform().Position() : engine::Vec3{0};
}

// A destination that cannot be taken is dropped, not stored; while the loop runs, its next step
// sends a current one.
void NavMeshAgentFollowTarget::SendAgentTo(const engine::Vec3& destination) {
    engine::NavMeshAgent* agent = Agent.Get();
    if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
        agent->SetDestination(destination);
}

void NavMeshAgentFollowTarget::SetAgentEnabled(bool enabled) {
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->SetEnabled(enabled);
}

bool NavMeshAgentFollowTarget::IsGamePaused() const {
    return Dunmarch::Utility::GlobalGameVariables::Instance().IsPaused;
}

const engine::TypeInfo& NavMeshAgentFollowTarget::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<NavMeshAgentFollowTarget, Dunmarch::Utility::Pausable>(
            "NavMeshAgentFollowTarget", [](auto& t) {
                t.Field("Agent", &NavMeshAgentFollowTarget::Agent);
                t.Field("FollowTarget", &NavMeshAgentFollowTarget::FollowTarget);
                t.Field("MinMovementDistance", &NavMeshAgentFollowTarget::MinMovementDistance);
                t.Field("AiUpdateInterval", &NavMeshAgentFollowTarget::AiUpdateInterval);
                t.Field("Offset", &NavMeshAgentFollowTarget::Offset);
                // StartChasing is overloaded, and the cast selects the version without a delay.
                t.Method("StartChasing", static_cast<void (NavMeshAgentFollowTarget::*)()>(
                                             &NavMeshAgentFollowTarget::StartChasing));
                t.Method("StopChasing", &NavMeshAgentFollowTarget::StopChasing);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
