/*
 * Picks random points for spawning inside a collider's shape. GeneratePointIn walks a list of
 * generators, asks each whether it applies to the collider and lets the first match produce the
 * point. Generate casts without checking, so Applies must have returned true for the same
 * collider.
 */
#include "match/ColliderPointGenerator.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

namespace QuarnSoftware::Dunmarch::AI::Utility {

bool BoxColliderPointGenerator::Applies(const engine::Collider& Type) const {
    return dynamic_cast<const engine::BoxCollider*>(&Type) != nullptr;
}

engine::Vec3 BoxColliderPointGenerator::Generate(const engine::Collider& Collider) const {
    const auto& box = static_cast<const engine::BoxCollider&>(Collider);
    // The absolute value keeps each range in order when a size is negative. A size of (4, 2, 6)
    // gives offsets within 2, 1 and 3 of the middle.
    const engine::Vec3 extents = glm::abs(box.Size) / 2.0f;
    engine::Random& random = engine::Random::Shared();
    const float x = random.Range(-extents.x, extents.x);
    const float y = random.Range(-extents.y, extents.y);
    const float z = random.Range(-extents.z, extents.z);
    // The ranges are symmetric, so subtracting the offset spreads points just as adding it would.
    return Collider.GetGameObject().GetTransform().Position() - engine::Vec3(x, y, z);
}

bool MeshColliderPointGenerator::Applies(const engine::Collider& Type) const {
    return dynamic_cast<const engine::MeshCollider*>(&Type) != nullptr;
}

engine::Vec3 MeshColliderPointGenerator::Generate(const engine::Collider& Collider) const {
    const auto& mesh = static_cast<const engine::MeshCollider&>(Collider);
    const int count = static_cast<int>(mesh.Vertices.size());
    // An empty mesh has no vertex to index, so it yields the zero vector.
    if (count == 0)
        return engine::Vec3(0.0f);
    engine::Random& random = engine::Random::Shared();
    const engine::Vec3& first = mesh.Vertices[random.Range(0, count)];
    const engine::Vec3& second = mesh.Vertices[random.Range(0, count)];
    // The point lies on the line between two vertices, which stays inside a convex mesh but can
    // leave a concave one. Drawing the same vertex twice gives that vertex.
    return engine::math::Lerp(first, second, random.Value());
}

engine::Vec3 GeneratePointIn(const std::vector<std::shared_ptr<ColliderPointGenerator>>& generators,
                             const engine::Collider& collider) {
    for (const auto& generator : generators) {
        if (generator && generator->Applies(collider))
            return generator->Generate(collider);
    }
    engine::Log::Warning(
        "No Applicable ColliderPointGenerator found for: " + collider.Name() +
        " with type: " + collider.Type().Name() +
        ". This Collider type is not supported out of the box. You can either use a supported "
        "type (BoxCollider or Convex Mesh Collider) or write your own ColliderPointGenerator.");
    // The caller cannot tell this fallback from a real point; only the warning shows it.
    return engine::Vec3(0.0f);
}

}  // namespace QuarnSoftware::Dunmarch::AI::Utility
