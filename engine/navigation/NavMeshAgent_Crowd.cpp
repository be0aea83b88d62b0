// The agent's side of the navigation update: joining and leaving the crowd, holding in place,
// braking, and following the crowd with the transform.

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/navigation/AgentNavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

// An agent this close to its stopping distance has arrived (metres).
constexpr float kArrivalTolerance = 0.01f;
// Braking never slows the approach below this (metres per second), so that the agent gets there.
constexpr float kMinApproachSpeed = 0.1f;
// Detour divides by the speed when crossing links; never hand it zero.
constexpr float kMinCrowdSpeed = 0.01f;
// A transform farther than this from where the agent last put it was moved by someone else.
constexpr float kExternalMoveTolerance = 1e-4f;

Vec3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

unsigned char UpdateFlags(NavObstacleAvoidance quality) {
    unsigned char flags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (quality != NavObstacleAvoidance::None)
        flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    return flags;
}

unsigned char AvoidanceIndex(NavObstacleAvoidance quality) {
    return static_cast<unsigned char>(
        std::clamp(static_cast<int>(quality) - 1, 0, NavCrowd::kAvoidanceLevels - 1));
}

}  // namespace

dtCrowdAgent* NavMeshAgent::CrowdAgent() const {
    return m_Mesh && m_CrowdIndex >= 0 ? m_Mesh->Crowd().Agent(m_CrowdIndex) : nullptr;
}

bool NavMeshAgent::Place(const Vec3& basePosition) {
    AgentNavMesh* mesh = m_System ? m_System->MeshFor(AgentTypeId) : nullptr;
    Vec3 point;
    if (!mesh || !mesh->FindNearest(basePosition, PlacementSnapDistance(), AreaMask, point))
        return false;
    m_Mesh = mesh;
    m_FilterValid = false;
    dtCrowdAgentParams params{};
    FillParameters(params);
    m_CrowdIndex = mesh->Crowd().Add(&point.x, params);
    if (m_CrowdIndex < 0) {
        m_Mesh = nullptr;
        return false;
    }
    m_Held = false;
    if (UpdatePosition)
        GetTransform().SetPosition(point + math::kUp * BaseOffset);
    m_LastWrittenPosition = GetTransform().Position();
    return true;
}

void NavMeshAgent::RemoveFromCrowd() {
    if (m_Mesh && m_CrowdIndex >= 0)
        m_Mesh->Crowd().Remove(m_CrowdIndex);
    m_Mesh = nullptr;
    m_CrowdIndex = -1;
    m_Held = false;
}

bool NavMeshAgent::RequestMove(const Vec3& target) {
    Vec3 point;
    const std::uint32_t polygon = m_Mesh->FindNearest(target, kDestinationSnapDistance, AreaMask, point);
    if (!polygon)
        return false;
    m_Destination = target;
    m_HasDestination = true;
    m_Mesh->Crowd().RequestMoveTarget(m_CrowdIndex, polygon, &point.x);
    return true;
}

// Detour has no pause, and a zero-velocity request would cut the path down to one polygon. A
// crowd agent that is not walking is left alone by every step of the update (its corridor, move
// request and corners stay as they are) while the others still steer around it.
void NavMeshAgent::Hold() {
    dtCrowdAgent* agent = CrowdAgent();
    if (m_Held || !agent || agent->state != DT_CROWDAGENT_STATE_WALKING)
        return;
    agent->state = DT_CROWDAGENT_STATE_INVALID;
    dtVset(agent->vel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
    dtVset(agent->dvel, 0, 0, 0);
    m_Held = true;
}

void NavMeshAgent::Release() {
    dtCrowdAgent* agent = CrowdAgent();
    if (!m_Held || !agent)
        return;
    m_Held = false;
    agent->state = DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::Arrived() const {
    if (!m_HasDestination || TargetState() != DT_CROWDAGENT_TARGET_VALID || IsOnOffMeshLink())
        return false;
    return RemainingDistance() <= std::max(StoppingDistance, kArrivalTolerance);
}

bool NavMeshAgent::ShouldHold() const {
    return m_IsStopped || Speed <= 0 || Arrived();
}

// With auto-braking the speed follows v = sqrt(2 a d), d the distance left before the stopping
// distance: the fastest approach that can still come to rest in time.
float NavMeshAgent::SpeedLimit() const {
    float speed = std::max(Speed, kMinCrowdSpeed);
    if (AutoBraking && m_HasDestination && TargetState() == DT_CROWDAGENT_TARGET_VALID) {
        const float left = std::max(0.0f, RemainingDistance() - StoppingDistance);
        const float braking = std::sqrt(2.0f * std::max(Acceleration, 0.01f) * left);
        speed = std::min(speed, std::max(braking, kMinApproachSpeed));
    }
    return speed;
}

void NavMeshAgent::FillParameters(dtCrowdAgentParams& params) {
    if (AreaMask != m_FilterMask || !m_FilterValid) {
        m_FilterMask = AreaMask;
        m_FilterIndex = m_Mesh->Crowd().FilterFor(AreaMask);
        m_FilterValid = true;
    }
    params.radius = std::max(0.01f, Radius);
    params.height = std::max(0.01f, Height);
    params.maxAcceleration = std::max(0.0f, Acceleration);
    params.maxSpeed = SpeedLimit();
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = UpdateFlags(ObstacleAvoidanceQuality);
    params.obstacleAvoidanceType = AvoidanceIndex(ObstacleAvoidanceQuality);
    params.queryFilterType = static_cast<unsigned char>(m_FilterIndex);
}

// The object was moved by other code since the last update: put the agent where it now is.
void NavMeshAgent::FollowExternalMove() {
    if (!UpdatePosition)
        return;
    const Vec3 now = GetTransform().Position();
    if (math::Distance(now, m_LastWrittenPosition) <= kExternalMoveTolerance)
        return;
    RemoveFromCrowd();
    PlaceOrWarn(now - math::kUp * BaseOffset);
    if (IsOnNavMesh() && m_HasDestination)
        RequestMove(m_Destination);
}

void NavMeshAgent::BeforeCrowdUpdate() {
    if (!IsOnNavMesh())
        return;
    if (m_Mesh->Type().id != AgentTypeId) {
        LeaveMesh();
        RejoinMesh();
    }
    if (IsOnNavMesh())
        FollowExternalMove();
    if (!IsOnNavMesh())
        return;
    if (ShouldHold()) {
        Hold();
    } else {
        Release();
    }
    FillParameters(CrowdAgent()->params);
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
    const dtCrowdAgent* agent = CrowdAgent();
    if (!agent)
        return;
    Transform& transform = GetTransform();
    if (UpdatePosition) {
        transform.SetPosition(ToVec(agent->npos) + math::kUp * BaseOffset);
        m_LastWrittenPosition = transform.Position();
    }
    const Vec3 heading{agent->vel[0], 0, agent->vel[2]};
    if (UpdateRotation && glm::dot(heading, heading) > 1e-6f) {
        const Quat facing = math::LookRotation(heading);
        transform.SetRotation(math::RotateTowards(transform.Rotation(), facing, AngularSpeed * deltaTime));
    }
}

}  // namespace engine
