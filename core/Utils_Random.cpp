// Random picks of the spawners, pickups and bosses, and the ray-hit ordering of a boss's line of
// sight. All draws come from engine::Random::Shared().
#include <algorithm>

#include "core/SpawnWeight.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsTypes.h"

namespace QuarnSoftware::Dunmarch::Utility {

// Shared and changeable at run time. With 0 or less, PickRandomLocationOnNavmesh returns the zero
// vector without trying.
int Utils::MAX_ATTEMPTS_TO_FIND_LOCATION_ON_NAVMESH = 5;

std::optional<std::size_t> Utils::PickWeightedIndex(const std::vector<float>& weights, float r) {
    // Remembered for a draw that outlasts the walk. With weights 0.5, 0.5, 0 and r = 1, no entry
    // takes the draw, and index 1 is returned instead of the last entry, whose weight of 0 rules
    // it out.
    std::optional<std::size_t> lastPositive;
    float total = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0.0f) {
            lastPositive = i;
            total += weights[i];
        }
    }
    if (!lastPositive || !(total > 0.0f)) {
        engine::Log::Error("Invalid weight setup - ended up not picking an enemy to spawn");
        return std::nullopt;
    }
    // Each entry owns a stretch as long as its weight. With weights 0.2, 0.5, 0.3 and r = 0.6, the
    // first entry leaves 0.4, which is below 0.5, so index 1 is picked.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i])
            return i;
        r -= weights[i];
    }
    // r can reach the end of the walk (r == 1 with weights summing to 1, or rounding): the last
    // entry that can be picked at all takes it.
    return lastPositive;
}

std::shared_ptr<AI::Utility::SpawnWeight> Utils::WeightedRandomSpawn(const SpawnWeightList& spawnWeights,
                                                                     float /*Value*/) {
    std::vector<float> weights;
    weights.reserve(spawnWeights.size());
    // A null entry is kept as weight 0 instead of being skipped, because the picked index is used
    // on spawnWeights and both lists must line up.
    for (const auto& weight : spawnWeights)
        weights.push_back(weight ? weight->Weight : 0.0f);
    std::optional<std::size_t> index = PickWeightedIndex(weights, engine::Random::Shared().Value());
    return index ? spawnWeights[*index] : nullptr;
}

glm::vec3 Utils::PickRandomLocationOnNavmesh(const NavMeshTriangulation& NavMeshData,
                                             float CheckObjectsRadius, const OverlapQuery& overlap,
                                             int Mask) {
    // Three indices make a triangle; a remainder of one or two is ignored.
    const int triangles = static_cast<int>(NavMeshData.indices.size() / 3);
    if (triangles == 0)
        return glm::vec3(0.0f);
    engine::Random& random = engine::Random::Shared();
    for (int attempt = 1; attempt <= MAX_ATTEMPTS_TO_FIND_LOCATION_ON_NAVMESH; ++attempt) {
        // Triangles are drawn by number, not by area, so a small one is as likely as a large one.
        int first = random.Range(0, triangles) * 3;
        glm::vec3 corners[3];
        for (int k = 0; k < 3; ++k) {
            int index = NavMeshData.indices[first + k];
            // A broken index ends the whole search at once; it does not count as a failed attempt.
            if (index < 0 || index >= static_cast<int>(NavMeshData.vertices.size())) {
                engine::Log::Error("Navigation mesh triangle " + std::to_string(first / 3) +
                                   " names vertex " + std::to_string(index) + ", which does not exist");
                return glm::vec3(0.0f);
            }
            corners[k] = NavMeshData.vertices[index];
        }
        float s = random.Value();
        float t = random.Value();
        // Goes s of the way along the first edge, then t of the way towards the third corner,
        // which stays inside the triangle. With corners (0,0,0), (4,0,0), (0,0,4) and both draws
        // 0.5, p is (2,0,0) and the point (1,0,2). Points gather towards the third corner.
        glm::vec3 p = corners[0] + (corners[1] - corners[0]) * s;
        glm::vec3 point = p + (corners[2] - p) * t;
        // An empty query accepts the first point without any overlap check.
        if (!overlap || overlap(point, CheckObjectsRadius, Mask) <= 0)
            return point;
    }
    // Callers can't tell this from a real point at the origin.
    return glm::vec3(0.0f);
}

float Utils::GetRandomFloatBetweenBounds(const glm::vec2& Bounds) {
    return engine::Random::Shared().Range(Bounds.x, Bounds.y);
}

bool Utils::HitsAttackableColliderFirst(std::span<const engine::RaycastHit> RaycastHits, int Hits,
                                        const AttackableTest& isAttackable) {
    // The distance of "nothing hit yet" on both sides.
    constexpr float kNoHit = 9999;
    float nearestAttackable = kNoHit;
    float nearestOther = kNoHit;
    // A negative Hits is raised to 0 before the cast; as an unsigned number it would become huge
    // and select the whole array.
    const std::size_t count = std::min(RaycastHits.size(), static_cast<std::size_t>(std::max(Hits, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = RaycastHits[i];
        if (!hit.collider)
            break;
        // With an empty test each hit counts as an obstacle, so the answer is false.
        float& nearest = isAttackable && isAttackable(*hit.collider) ? nearestAttackable : nearestOther;
        nearest = std::min(nearest, hit.distance);
    }
    // An attackable at 4 before a wall at 6 gives true, and equal distances give false. The hits
    // need not be sorted, since both minimums are taken over the whole range.
    return nearestAttackable < nearestOther;
}

}  // namespace QuarnSoftware::Dunmarch::Utility
