/*
 * Registers the collider types and Rigidbody with the one global TypeRegistry, Collider ahead of
 * the sphere, box, capsule and mesh types.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<Collider>();
    registry.Add<SphereCollider>();
    registry.Add<BoxCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<MeshCollider>();
    registry.Add<Rigidbody>();
}

}  // namespace engine
