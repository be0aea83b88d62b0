#pragma once
// The DetourCrowd of one navigation mesh. It grows as agents join (Detour's crowd has a fixed
// capacity); an agent keeps its index while the crowd grows. Main thread only.

#include <cstdint>
#include <vector>

class dtCrowd;
class dtNavMesh;
class dtQueryFilter;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavCrowd {
public:
    // Obstacle-avoidance settings by quality: Low, Medium, Good, High use indices 0..3.
    static constexpr int kAvoidanceLevels = 4;

    NavCrowd(dtNavMesh& mesh, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Index of the new agent, or -1 when the position is not on the mesh.
    int Add(const float* position, const dtCrowdAgentParams& params);
    void Remove(int index);
    dtCrowdAgent* Agent(int index);
    const dtCrowdAgent* Agent(int index) const;
    // Move requests (see dtCrowd); polygon and position must come from this crowd's mesh.
    void RequestMoveTarget(int index, std::uint32_t polygon, const float* position);
    void RequestMoveVelocity(int index, const float* velocity);
    void ResetMoveTarget(int index);

    // Index of the query filter that passes exactly the areas of the mask. Detour allows 16
    // filters per crowd; further masks share filter 0 (all areas) after a warning.
    int FilterFor(int areaMask);
    const dtQueryFilter& Filter(int index) const;

    // Detour's crowd spends 100 path-search iterations per update; more are given to its path
    // queue first (fewer cannot be).
    static constexpr int kCrowdSearchIterations = 100;
    void Update(float deltaTime, int searchIterations = kCrowdSearchIterations);
    int Count() const { return m_Count; }
    int Capacity() const { return m_Capacity; }

private:
    void Configure(dtCrowd& crowd) const;
    void Grow();

    dtNavMesh& m_Mesh;
    float m_MaxAgentRadius;
    int m_Capacity;
    int m_Count = 0;
    dtCrowd* m_Crowd = nullptr;
    std::vector<int> m_FilterMasks;
    bool m_WarnedFilters = false;
};

// Filter flags for an area mask: polygon flags carry one bit per area.
unsigned short AreaMaskToFlags(int areaMask);

}  // namespace engine
