#include "match/ColliderPointGenerator.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace QuarnSoftware::Dunmarch::AI::Utility {

bool BoxColliderPointGenerator::Applies(const engine::Collider& Type) const {
    return dynamic_cast<const engine::BoxCollider*>(&Type) != nullptr;
}

engine::Vec3 BoxColliderPointGenerator::Generate(const engine::Collider& Collider) const {
    const auto& box = static_cast<const engine::BoxCollider&>(Collider);
    const engine::Vec3 extents = glm::abs(box.Size) / 2.0f;
    engine::Random& random = engine::Random::Shared();
    const float x = random.Range(-extents.x, extents.x);
    const float y = random.Range(-extents.y, extents.y);
    const float z = random.Range(-extents.z, extents.z);
    return Collider.GetGameObject().GetTransform().Position() - engine::Vec3(x, y, z);
}

bool MeshColliderPointGenerator::Applies(const engine::Collider& Type) const {
    return dynamic_cast<const engine::MeshCollider*>(&Type) != nullptr;
}

engine::Vec3 MeshColliderPointGenerator::Generate(const engine::Collider& Collider) const {
    const auto& mesh = static_cast<const engine::MeshCollider&>(Collider);
    const int count = static_cast<int>(mesh.Vertices.size());
    if (count == 0)
        return engine::Vec3(0.0f);
    engine::Random& random = engine::Random::Shared();
    const engine::Vec3& first = mesh.Vertices[random.Range(0, count)];
    const engine::Vec3& second = mesh.Vertices[random.Range(0, count)];
    return engine::math::Lerp(first, second, random.Value());
}

}  // namespace QuarnSoftware::Dunmarch::AI::Utility
