/*
 * Turns the engine's navigation and physics services into the plain data and callback that the
 * placement code in Utils works with. A caller takes the triangles from LevelTriangulation and
 * passes them on with the mask and a FreeSpaceQuery. If a service is missing, the results are
 * neutral values instead of errors.
 */
#include "match/PickupPlacement.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace QuarnSoftware::Dunmarch {

int PickupLayerMask() {
    return static_cast<int>(engine::Layers::GetMask({"Default", "GOTerrain"}));
}

Utility::NavMeshTriangulation LevelTriangulation(engine::World& world) {
    Utility::NavMeshTriangulation out;
    engine::NavigationSystem* nav = engine::NavigationSystem::Of(world);
    if (!nav)
        return out;
    const engine::NavMeshTriangulation mesh = nav->CalculateTriangulation(0);
    out.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    out.indices = mesh.indices;
    out.areas = mesh.areas;
    return out;
}

// Physics is looked up once, when the query is made. The callback keeps that pointer and a view of
// hits, so it must not outlive the world or the caller's buffer.
Utility::Utils::OverlapQuery FreeSpaceQuery(engine::World& world, std::span<engine::Collider*> hits) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world);
    return [physics, hits](const glm::vec3& point, float radius, int mask) {
        if (!physics)
            return 0;
        return physics->OverlapSphereNonAlloc(point, radius, hits, static_cast<std::uint32_t>(mask));
    };
}

void WarnNoFreeLocation(int mask, float radius) {
    engine::Log::Warning(
        engine::Format("Could not find a location on nav mesh without something in the way for "
                       "RandomObjectSpawner! LayerMask: {0} and Radius: {1}",
                       mask, radius));
}

}  // namespace QuarnSoftware::Dunmarch
