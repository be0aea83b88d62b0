/*
 * Wraps a fixed-size Detour crowd behind indices that stay valid while it is replaced by a larger
 * one. Add calls Grow when no slot is free; Grow builds a crowd of twice the size, configures it
 * and carries the agents over. Filter masks are kept outside the crowd so that Configure can
 * repeat them on the replacement. When the first crowd cannot be created, Add returns -1 and
 * Update does nothing.
 */
#include "engine/navigation/NavCrowd.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {
namespace {

constexpr int kInitialCapacity = 256;

struct AvoidanceLevel {
    unsigned char divisions, rings, depth;
};
constexpr AvoidanceLevel kAvoidance[NavCrowd::kAvoidanceLevels] = {
    {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

// Velocity requests are left out because Grow repeats them through another call; failed targets
// are not repeated.
bool HasMoveTarget(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

dtCrowd* NewCrowd(int capacity, float maxAgentRadius, dtNavMesh& mesh) {
    dtCrowd* crowd = dtAllocCrowd();
    if (crowd && crowd->init(capacity, maxAgentRadius, &mesh))
        return crowd;
    dtFreeCrowd(crowd);
    return nullptr;
}

}  // namespace

// Only the low 16 bits survive: 0x10001 becomes 0x0001, so masks that differ above bit 15 select
// the same polygons.
unsigned short AreaMaskToFlags(int areaMask) {
    return static_cast<unsigned short>(areaMask & 0xFFFF);
}

NavCrowd::NavCrowd(dtNavMesh& mesh, float maxAgentRadius)
    : m_Mesh(mesh), m_MaxAgentRadius(maxAgentRadius), m_Capacity(kInitialCapacity) {
    m_Crowd = NewCrowd(m_Capacity, m_MaxAgentRadius, m_Mesh);
    if (!m_Crowd) {
        Log::Error("Navigation crowd could not be created; agents will not move");
        return;
    }
    // Filter 0 must be stored before Configure runs, because Configure writes one filter per
    // stored mask; FilterFor also falls back on it.
    m_FilterMasks.push_back(kNavAllAreas);
    Configure(*m_Crowd);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(m_Crowd);
}

void NavCrowd::Configure(dtCrowd& crowd) const {
    for (int level = 0; level < kAvoidanceLevels; ++level) {
        dtObstacleAvoidanceParams params;
        // Slot 0 is the base for the fields not set here. The first pass overwrites it, but only
        // in the four fields that later passes set again.
        std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof(params));
        params.velBias = 0.5f;
        params.adaptiveDivs = kAvoidance[level].divisions;
        params.adaptiveRings = kAvoidance[level].rings;
        params.adaptiveDepth = kAvoidance[level].depth;
        crowd.setObstacleAvoidanceParams(level, &params);
    }
    for (std::size_t i = 0; i < m_FilterMasks.size(); ++i) {
        dtQueryFilter* filter = crowd.getEditableFilter(static_cast<int>(i));
        filter->setIncludeFlags(AreaMaskToFlags(m_FilterMasks[i]));
        filter->setExcludeFlags(0);
    }
}

int NavCrowd::Add(const float* position, const dtCrowdAgentParams& params) {
    if (!m_Crowd)
        return -1;
    // addAgent gives -1 when no slot is free. If Grow fails the old crowd stays, and the second
    // try returns -1 too.
    int index = m_Crowd->addAgent(position, &params);
    if (index < 0) {
        Grow();
        index = m_Crowd->addAgent(position, &params);
    }
    if (index < 0)
        return -1;
    // Detour takes in an agent even when no polygon is near and marks it invalid; the slot is
    // given back before it is counted.
    if (m_Crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        m_Crowd->removeAgent(index);
        return -1;
    }
    ++m_Count;
    return index;
}

void NavCrowd::Remove(int index) {
    // The active test makes a second Remove of the same index do nothing, so m_Count drops once
    // per agent.
    if (!m_Crowd || index < 0 || index >= m_Capacity || !m_Crowd->getAgent(index)->active)
        return;
    m_Crowd->removeAgent(index);
    --m_Count;
}

// Do not keep the pointer across an Add, which may replace the crowd. A free slot in range also
// yields a pointer, so non-null does not mean active.
dtCrowdAgent* NavCrowd::Agent(int index) {
    return m_Crowd && index >= 0 && index < m_Capacity ? m_Crowd->getEditableAgent(index) : nullptr;
}

const dtCrowdAgent* NavCrowd::Agent(int index) const {
    return m_Crowd && index >= 0 && index < m_Capacity ? m_Crowd->getAgent(index) : nullptr;
}

void NavCrowd::RequestMoveTarget(int index, std::uint32_t polygon, const float* position) {
    if (Agent(index))
        m_Crowd->requestMoveTarget(index, polygon, position);
}

void NavCrowd::RequestMoveVelocity(int index, const float* velocity) {
    if (Agent(index))
        m_Crowd->requestMoveVelocity(index, velocity);
}

void NavCrowd::ResetMoveTarget(int index) {
    if (Agent(index))
        m_Crowd->resetMoveTarget(index);
}

int NavCrowd::FilterFor(int areaMask) {
    const unsigned short flags = AreaMaskToFlags(areaMask);
    for (std::size_t i = 0; i < m_FilterMasks.size(); ++i) {
        // Compared as flags, so masks that filter alike share one entry. Entries are never
        // released; each new combination uses one up for the life of the crowd.
        if (AreaMaskToFlags(m_FilterMasks[i]) == flags)
            return static_cast<int>(i);
    }
    if (!m_Crowd || static_cast<int>(m_FilterMasks.size()) >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        if (!m_WarnedFilters)
            Log::Warning("More than 16 area masks among agents of one type; extra masks use all areas");
        m_WarnedFilters = true;
        return 0;
    }
    m_FilterMasks.push_back(areaMask);
    dtQueryFilter* filter = m_Crowd->getEditableFilter(static_cast<int>(m_FilterMasks.size() - 1));
    filter->setIncludeFlags(flags);
    filter->setExcludeFlags(0);
    return static_cast<int>(m_FilterMasks.size() - 1);
}

const dtQueryFilter& NavCrowd::Filter(int index) const {
    return *m_Crowd->getFilter(index);
}

void NavCrowd::Update(float deltaTime, int searchIterations) {
    if (!m_Crowd || m_Count == 0 || deltaTime <= 0)
        return;
    // With 250 iterations the queue gets 150 here, and the crowd's own update spends the other
    // 100.
    if (searchIterations > kCrowdSearchIterations) {
        // The queue is the crowd's own member; the crowd only hands it out read-only.
        const_cast<dtPathQueue*>(m_Crowd->getPathQueue())->update(searchIterations - kCrowdSearchIterations);
    }
    m_Crowd->update(deltaTime, nullptr);
}

// Detour's crowd cannot grow: make a larger one and move every agent over at the same index,
// parking placeholders in free slots so that addAgent hands out the old indices.
void NavCrowd::Grow() {
    dtCrowd* larger = NewCrowd(m_Capacity * 2, m_MaxAgentRadius, m_Mesh);
    if (!larger) {
        Log::Error("Navigation crowd could not grow beyond " + std::to_string(m_Capacity) + " agents");
        return;
    }
    Configure(*larger);
    std::vector<int> placeholders;
    for (int i = 0; i < m_Capacity; ++i) {
        const dtCrowdAgent* old = m_Crowd->getAgent(i);
        // A fresh crowd fills its lowest free slot first, so adding one agent per old slot, in
        // order, gives index == i. If a free slot 1 were skipped, agent 2 would land there.
        const int index = larger->addAgent(old->npos, &old->params);
        if (!old->active) {
            placeholders.push_back(index);
            continue;
        }
        dtCrowdAgent* moved = larger->getEditableAgent(index);
        std::memcpy(moved->vel, old->vel, sizeof(moved->vel));
        // Agents held in place are parked as not walking.
        if (old->state == DT_CROWDAGENT_STATE_INVALID)
            moved->state = DT_CROWDAGENT_STATE_INVALID;
        // Planned paths and queued requests do not carry over, so the target is asked for anew.
        if (HasMoveTarget(old->targetState) && old->targetRef) {
            larger->requestMoveTarget(index, old->targetRef, old->targetPos);
        } else if (old->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            // Detour keeps the requested velocity in targetPos for this state.
            larger->requestMoveVelocity(index, old->targetPos);
        }
    }
    for (int index : placeholders)
        larger->removeAgent(index);
    // The old crowd is read until here, so it is freed last; when no larger crowd can be made,
    // Grow returns earlier and leaves it in use.
    dtFreeCrowd(m_Crowd);
    m_Crowd = larger;
    m_Capacity *= 2;
}

}  // namespace engine
