#pragma once
// Moves an enemy over the navigation mesh towards its target. The chaser configures the agent from
// the enemy's configuration and runs a slow loop that hands the agent its destination; the
// destination itself (followTargetData.MoveTarget) is chosen for all enemies at once by the
// registry's movement jobs (AliveEnemyManager).
//
// Order per spawn: SetupFromScriptableObject -> StartChasing(delay) -> StartChasing() places the
// agent on the mesh and starts MoveAgent -> the loop runs until the object is deactivated, the
// chaser disabled or StopChasing.

#include <string>

#include "core/Pausable.h"
#include "enemies/FollowTargetData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshTypes.h"

namespace QuarnSoftware::Dunmarch::AI {

class EnemyScriptableObject;

class NavMeshAgentFollowTarget : public Dunmarch::Utility::Pausable {
    DUNMARCH_COMPONENT(NavMeshAgentFollowTarget)
public:
    static constexpr const char* START_CHASING_METHOD_NAME = "StartChasing";
    static constexpr const char* ON_RESUME = "OnResume";
    // Metres: how far the destination must be from the chaser before the agent is sent there.
    static constexpr float DESTINATION_TOLERANCE = 0.25f;

    engine::Handle<engine::NavMeshAgent> Agent;
    // The chased body; the spawners set it to a player's body.
    engine::Handle<engine::GameObject> FollowTarget;
    // Written by the spawners; the chase logic uses the record's own 0.25.
    float MinMovementDistance = 0.25f;
    FollowTargetData followTargetData;
    // Seconds between loop steps.
    float AiUpdateInterval = 0.1f;
    engine::Vec3 LastPosition{0};
    // Agent type id of the navigation mesh in use; -1 until chasing first starts.
    int ActiveSurface = -1;
    // Added to the target's position when the chase resumes after a pause.
    engine::Vec3 Offset{0};
    engine::NavMeshHit Hit;

    void OnPause() override;
    void OnResume() override;
    // Once per spawn, after the enemy's own set-up: adds an agent when there is none and gives it
    // the configuration's movement settings.
    virtual void SetupFromScriptableObject(const EnemyScriptableObject& Enemy);

    // Delayed call "StartChasing" after Delay seconds.
    void StartChasing(float Delay);
    // Places the agent on the mesh and starts a chase loop (another one when one runs already).
    void StartChasing();
    void StopChasing();

protected:
    void OnDisabled() override;
    // The chase loop.
    virtual engine::Routine MoveAgent();

    // The target's position, or the origin without a target.
    engine::Vec3 TargetPosition() const;
    // Sets the agent's destination when the agent can take one.
    void SendAgentTo(const engine::Vec3& destination);
    void SetAgentEnabled(bool enabled);
    bool IsGamePaused() const;

private:
    void PlaceOnNavMesh();
    void SetEnemySpawnLocation(const engine::Vec3& location);
    int AgentTypeIdFor(int aiType) const;
};

}  // namespace QuarnSoftware::Dunmarch::AI
