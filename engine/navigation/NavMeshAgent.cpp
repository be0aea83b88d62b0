/*
 * Ties a component to one slot in the crowd of its navigation mesh and turns Detour's agent state
 * into distances, velocities and path states. Enabling registers the agent with the system and
 * then places it; disabling and destruction undo this in reverse order. LeaveMesh and RejoinMesh
 * carry position and destination across a mesh rebuild. m_CrowdIndex >= 0 marks a placed agent;
 * without a crowd agent the readouts fall back on the transform or on neutral values. Crowd
 * positions lie on the mesh, transform positions BaseOffset above it.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/AgentNavMesh.h"
#include "engine/navigation/NavText.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

// When reading JSON, text that matches no entry takes the first pair, so None must stay first to
// remain the fallback.
NLOHMANN_JSON_SERIALIZE_ENUM(NavObstacleAvoidance, {
                                                       {NavObstacleAvoidance::None, "None"},
                                                       {NavObstacleAvoidance::Low, "Low"},
                                                       {NavObstacleAvoidance::Medium, "Medium"},
                                                       {NavObstacleAvoidance::Good, "Good"},
                                                       {NavObstacleAvoidance::High, "High"},
                                                   })

const TypeInfo& NavMeshAgent::StaticType() {
    // Built once, on the first call. The list holds the public settings; run-time state such as
    // the destination and the crowd index is not registered.
    static const TypeInfo type = TypeInfo::MakeDerived<NavMeshAgent, Component>("NavMeshAgent", [](auto& t) {
        t.Field("Speed", &NavMeshAgent::Speed);
        t.Field("Acceleration", &NavMeshAgent::Acceleration);
        t.Field("AngularSpeed", &NavMeshAgent::AngularSpeed);
        t.Field("StoppingDistance", &NavMeshAgent::StoppingDistance);
        t.Field("AutoBraking", &NavMeshAgent::AutoBraking);
        t.Field("BaseOffset", &NavMeshAgent::BaseOffset);
        t.Field("Radius", &NavMeshAgent::Radius);
        t.Field("Height", &NavMeshAgent::Height);
        t.Field("ObstacleAvoidanceQuality", &NavMeshAgent::ObstacleAvoidanceQuality);
        t.Field("AvoidancePriority", &NavMeshAgent::AvoidancePriority);
        t.Field("AgentTypeId", &NavMeshAgent::AgentTypeId);
        t.Field("AreaMask", &NavMeshAgent::AreaMask);
        t.Field("AutoRepath", &NavMeshAgent::AutoRepath);
        t.Field("AutoTraverseOffMeshLink", &NavMeshAgent::AutoTraverseOffMeshLink);
        t.Field("UpdatePosition", &NavMeshAgent::UpdatePosition);
        t.Field("UpdateRotation", &NavMeshAgent::UpdateRotation);
    });
    return type;
}

namespace {

Vec3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

bool IsPendingState(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    RemoveFromCrowd();
    if (m_System)
        m_System->RemoveAgent(*this);
}

NavigationSystem* NavMeshAgent::FindSystem() {
    // Once the system is gone m_System is null, so this returns null without another lookup.
    // Before that, a system not yet found is looked up on each call but warned about once.
    if (m_System || m_SystemGone)
        return m_System;
    m_System = NavigationSystem::Of(GetWorld());
    if (!m_System && !m_WarnedNoSystem) {
        Log::Warning("NavMeshAgent on \"" + Name() +
                     "\": the world has no NavigationSystem; the agent does nothing");
        m_WarnedNoSystem = true;
    }
    return m_System;
}

// Only drops pointers and indices; nothing is called on the crowd or the system, and the
// destructor then skips RemoveAgent.
void NavMeshAgent::ForgetSystem() {
    m_Mesh = nullptr;
    m_CrowdIndex = -1;
    m_SystemSlot = -1;
    m_System = nullptr;
    m_SystemGone = true;
}

void NavMeshAgent::OnEnabled() {
    NavigationSystem* system = FindSystem();
    if (!system)
        return;
    system->AddAgent(*this);
    // The offset comes off because placement works on the mesh: a transform at y = 1.5 with
    // BaseOffset 0.5 is placed from y = 1.
    PlaceOrWarn(GetTransform().Position() - math::kUp * BaseOffset);
}

void NavMeshAgent::OnDisabled() {
    RemoveFromCrowd();
    // The destination is forgotten here, while m_IsStopped is left as it was.
    m_HasDestination = false;
    if (m_System)
        m_System->RemoveAgent(*this);
}

void NavMeshAgent::LeaveMesh() {
    // Must be read before RemoveFromCrowd: without a crowd agent BasePosition uses the transform,
    // which can differ while UpdatePosition is off.
    m_RejoinBase = BasePosition();
    RemoveFromCrowd();
}

void NavMeshAgent::RejoinMesh() {
    if (!IsActiveAndEnabled())
        return;
    PlaceOrWarn(m_RejoinBase);
    // LeaveMesh keeps the destination, but the path went with the old crowd slot, so it is
    // requested again.
    if (IsOnNavMesh() && m_HasDestination)
        RequestMove(m_Destination);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!IsActiveAndEnabled() || !IsOnNavMesh()) {
        Log::Warning("SetDestination refused on \"" + Name() +
                     "\": the agent must be enabled, active and placed on a navigation mesh");
        return false;
    }
    // The comparison is exact, so a target that shifts by the smallest amount makes a new request.
    if (m_HasDestination && target == m_Destination)
        return true;
    return RequestMove(target);
}

Vec3 NavMeshAgent::Destination() const {
    return m_HasDestination ? m_Destination : BasePosition();
}

float NavMeshAgent::PlacementSnapDistance() const {
    return std::max(kPlacementSnapDistance, Height);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavigationSystem* system = FindSystem();
    AgentNavMesh* mesh = system ? system->MeshFor(AgentTypeId) : nullptr;
    Vec3 point;
    // Checked before anything changes, so when no mesh point is near, the agent and its path stay
    // as they were.
    if (!mesh || !mesh->FindNearest(position, PlacementSnapDistance(), AreaMask, point))
        return false;
    m_HasDestination = false;
    if (!IsActiveAndEnabled()) {
        // Without a crowd slot the transform holds the position; enabling later subtracts
        // BaseOffset again and starts from this point.
        GetTransform().SetPosition(point + math::kUp * BaseOffset);
        return true;
    }
    RemoveFromCrowd();
    return Place(point);
}

// The flag is kept even off the mesh. Clearing it releases the agent only when ShouldHold() finds
// no other reason to hold.
void NavMeshAgent::SetIsStopped(bool stopped) {
    m_IsStopped = stopped;
    if (!IsOnNavMesh())
        return;
    if (stopped) {
        Hold();
    } else if (!ShouldHold()) {
        Release();
    }
}

void NavMeshAgent::ResetPath() {
    m_HasDestination = false;
    if (IsOnNavMesh())
        m_Mesh->Crowd().ResetMoveTarget(m_CrowdIndex);
}

unsigned char NavMeshAgent::TargetState() const {
    const dtCrowdAgent* agent = CrowdAgent();
    // NONE stands in for a missing crowd agent, so callers need no null test.
    return agent ? agent->targetState : static_cast<unsigned char>(DT_CROWDAGENT_TARGET_NONE);
}

bool NavMeshAgent::HasPath() const {
    return m_HasDestination && TargetState() == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathPending() const {
    return m_HasDestination && IsPendingState(TargetState());
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    if (!HasPath())
        return NavMeshPathStatus::Invalid;
    // HasPath() is true only with a crowd agent, so the pointer needs no test here.
    return CrowdAgent()->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

bool NavMeshAgent::IsOnOffMeshLink() const {
    const dtCrowdAgent* agent = CrowdAgent();
    return agent && agent->state == DT_CROWDAGENT_STATE_OFFMESH;
}

float NavMeshAgent::RemainingDistance() const {
    if (!m_HasDestination)
        return 0;
    const dtCrowdAgent* agent = CrowdAgent();
    if (!agent || TargetState() != DT_CROWDAGENT_TARGET_VALID)
        return std::numeric_limits<float>::infinity();
    // From x = 0 with corners at 3 and 7 and the corridor's target at 12, the sum is 3 + 4 + 5 =
    // 12. If corner 7 is flagged as the end, it is 7.
    Vec3 previous = ToVec(agent->npos);
    float distance = 0;
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vec3 corner = ToVec(&agent->cornerVerts[i * 3]);
        distance += math::Distance(previous, corner);
        previous = corner;
    }
    // Detour keeps only the next few corners; the rest of the way is taken as straight.
    const bool reachesEnd =
        agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!reachesEnd)
        distance += math::Distance(previous, ToVec(agent->corridor.getTarget()));
    return distance;
}

Vec3 NavMeshAgent::Velocity() const {
    const dtCrowdAgent* agent = CrowdAgent();
    // vel is the velocity in use after the acceleration limit; nvel, read by DesiredVelocity, is
    // what it is heading for.
    return agent ? ToVec(agent->vel) : Vec3(0);
}

Vec3 NavMeshAgent::DesiredVelocity() const {
    const dtCrowdAgent* agent = CrowdAgent();
    return agent ? ToVec(agent->nvel) : Vec3(0);
}

Vec3 NavMeshAgent::NextPosition() const {
    return BasePosition() + math::kUp * BaseOffset;
}

Vec3 NavMeshAgent::BasePosition() const {
    const dtCrowdAgent* agent = CrowdAgent();
    return agent ? ToVec(agent->npos) : GetTransform().Position() - math::kUp * BaseOffset;
}

void NavMeshAgent::Move(const Vec3& offset) {
    dtCrowdAgent* agent = CrowdAgent();
    // On a link Detour moves the agent itself, outside the corridor, so the offset is ignored.
    if (!agent || agent->state == DT_CROWDAGENT_STATE_OFFMESH)
        return;
    const Vec3 target = ToVec(agent->npos) + offset;
    // movePosition slides along the surface and can stop short of target, so npos is read back
    // from the corridor. The two must agree, as the crowd steers from both.
    agent->corridor.movePosition(&target.x, &m_Mesh->Query(),
                                 &m_Mesh->Crowd().Filter(agent->params.queryFilterType));
    dtVcopy(agent->npos, agent->corridor.getPos());
    if (!UpdatePosition)
        return;
    GetTransform().SetPosition(NextPosition());
    // Read back from the transform, so the record holds the value it reports after the write.
    m_LastWrittenPosition = GetTransform().Position();
}

void NavMeshAgent::PlaceOrWarn(const Vec3& basePosition) {
    if (Place(basePosition) || !m_System)
        return;
    // Before the first build there is nothing to be placed on; the build places the agent.
    if (!m_System->MeshFor(AgentTypeId))
        return;
    Log::Warning("NavMeshAgent on \"" + Name() + "\" is not near the navigation mesh of agent type " +
                 std::to_string(AgentTypeId) + " at " + navtext::Point(basePosition) +
                 "; it stays off the mesh until warped");
}

}  // namespace engine
