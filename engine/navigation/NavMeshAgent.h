#pragma once
// An object that walks the navigation mesh of its agent type, steered by the DetourCrowd of that
// mesh. The NavigationSystem moves agents after the frame hooks; the object's transform then
// follows: position = agent position + BaseOffset up, rotation turned towards the velocity at
// AngularSpeed (each only while UpdatePosition / UpdateRotation).
//
// Placement: when enabled (or after a rebuild) the agent snaps to the nearest mesh point within
// PlacementSnapDistance() (its Height, at least kPlacementSnapDistance) of its object's position
// minus BaseOffset: an object dropped into a spawn volume a little above the floor still lands. Failing that it is not on the
// mesh (IsOnNavMesh() false, a warning names the object) until a Warp places it. Disabling the
// agent takes it off the crowd and forgets its path. Moving the transform of a placed agent from
// outside re-places the agent at the nearest mesh point, keeping its destination.
//
// Built on top of Detour (which has none of these): StoppingDistance (the agent holds once the
// remaining distance is within it), AutoBraking (the speed is capped so that the agent can brake
// to a stop at the stopping distance), IsStopped (holds the agent where it is, keeping the path)
// and Warp. Detour itself also slows agents within two radii of the end of their path.
// AvoidancePriority, AutoRepath and AutoTraverseOffMeshLink are kept for designers: Detour's crowd
// has no priorities, always re-plans invalid paths and always crosses links itself.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/navigation/NavMeshTypes.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class AgentNavMesh;
class NavigationSystem;

class NavMeshAgent : public Component {
    DUNMARCH_COMPONENT(NavMeshAgent)

public:
    static constexpr float kPlacementSnapDistance = 1.0f;
    float PlacementSnapDistance() const;
    // How far from a destination the nearest mesh point is looked for.
    static constexpr float kDestinationSnapDistance = 5.0f;

    float Speed = 3.5f;           // metres per second; 0 or less holds the agent
    float Acceleration = 8.0f;    // metres per second squared
    float AngularSpeed = 120.0f;  // degrees per second
    float StoppingDistance = 0;   // metres
    bool AutoBraking = true;
    float BaseOffset = 0;  // metres from the mesh up to the object's position
    float Radius = 0.5f;   // metres, for avoidance
    float Height = 2.0f;   // metres, for avoidance
    NavObstacleAvoidance ObstacleAvoidanceQuality = NavObstacleAvoidance::High;
    int AvoidancePriority = 50;
    int AgentTypeId = 0;
    int AreaMask = kNavAllAreas;
    bool AutoRepath = true;
    bool AutoTraverseOffMeshLink = true;
    bool UpdatePosition = true;
    bool UpdateRotation = true;

    ~NavMeshAgent() override;

    // Plans a path to the mesh point nearest target (within kDestinationSnapDistance). The same
    // target again is free: no new path request. False, with an error naming the object, when the
    // agent is disabled, inactive or not on a mesh; false without a log when no mesh point is near
    // the target.
    bool SetDestination(const Vec3& target);
    // The last target given to SetDestination; the agent's position when it has none.
    Vec3 Destination() const;
    // Places the agent at the mesh point nearest position (within kPlacementSnapDistance) and
    // clears its path. On a disabled agent only the transform moves there. False when no mesh
    // point is near.
    bool Warp(const Vec3& position);
    bool IsStopped() const { return m_IsStopped; }
    // Holds the agent in place (velocity zero at once; others steer around it) or lets it go on
    // along the same path. Destinations set while stopped are planned when it goes on.
    void SetIsStopped(bool stopped);
    void ResetPath();

    bool HasPath() const;
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const;
    bool IsOnNavMesh() const { return m_CrowdIndex >= 0; }
    bool IsOnOffMeshLink() const;
    // Metres along the path corners to its end; 0 without a destination, infinity while the path
    // is pending or could not be found.
    float RemainingDistance() const;
    Vec3 Velocity() const;
    // The velocity steering asked for, after obstacle avoidance.
    Vec3 DesiredVelocity() const;
    // Where the transform goes at the next update: agent position + BaseOffset up.
    Vec3 NextPosition() const;
    // Moves the agent by offset along the mesh surface (blocked at its edges), keeping its path.
    void Move(const Vec3& offset);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class NavigationSystem;

    // Steps the system runs each frame around the crowd update: follow outside moves, hold or
    // release, hand Detour the parameters; then move the transform after the agent.
    void BeforeCrowdUpdate();
    void AfterCrowdUpdate(float deltaTime);
    // The mesh is about to be replaced / has been rebuilt.
    void LeaveMesh();
    void RejoinMesh();
    // The system is going away.
    void ForgetSystem();

    NavigationSystem* FindSystem();
    Vec3 BasePosition() const;
    bool Place(const Vec3& basePosition);
    void PlaceOrWarn(const Vec3& basePosition);
    void RemoveFromCrowd();
    dtCrowdAgent* CrowdAgent() const;
    bool RequestMove(const Vec3& target);
    void Hold();
    void Release();
    bool ShouldHold() const;
    bool Arrived() const;
    float SpeedLimit() const;
    // Agent fields to Detour parameters (speed after braking); needs m_Mesh.
    void FillParameters(dtCrowdAgentParams& params);
    void FollowExternalMove();
    unsigned char TargetState() const;

    NavigationSystem* m_System = nullptr;
    // Set once the system has been destroyed: never look it up again.
    bool m_SystemGone = false;
    bool m_WarnedNoSystem = false;
    AgentNavMesh* m_Mesh = nullptr;
    int m_CrowdIndex = -1;
    int m_SystemSlot = -1;
    int m_FilterMask = kNavAllAreas;
    int m_FilterIndex = 0;
    // The filter index belongs to m_Mesh's crowd; re-resolve after placing on a new mesh.
    bool m_FilterValid = false;
    Vec3 m_Destination{0};
    bool m_HasDestination = false;
    bool m_IsStopped = false;
    bool m_Held = false;
    Vec3 m_LastWrittenPosition{0};
    // Where to put the agent back after a rebuild (mesh coordinates, without BaseOffset).
    Vec3 m_RejoinBase{0};
};

}  // namespace engine
