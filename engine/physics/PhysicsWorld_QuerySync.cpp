// What a query syncs first: everything, or only the colliders of the layers it looks at.

#include <algorithm>
#include <bit>

#include "engine/core/LayerChangeCount.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;

void PhysicsWorld::PrepareQuery(std::uint32_t layerMask) {
    if (!m_AutoSync) {
        CompletePendingBatches();
    } else if (m_FullSyncNeeded || m_AttachmentsDirty || LayerChangeCount() != m_LayerChangesAtSync ||
               layerMask == kAllLayers) {
        SyncTransforms();
    } else {
        SyncLayers(layerMask);
    }
}

// A query sees only colliders on its layers, and each of them only through its own entry and its
// body's pose; the rest waits for the next full sync. A collider of these layers that may join
// another body (it was reparented or never placed) makes it a full sync.
void PhysicsWorld::SyncLayers(std::uint32_t layerMask) {
    CompletePendingBatches();
    std::vector<ColliderEntry*> colliders;
    std::vector<BodyEntry*> bodies;
    for (std::uint32_t bits = layerMask; bits != 0; bits &= bits - 1) {
        for (ColliderEntry* entry : m_CollidersByLayer[static_cast<std::size_t>(std::countr_zero(bits))]) {
            if (MayJoinAnotherBody(*entry)) {
                SyncTransforms();
                return;
            }
            colliders.push_back(entry);
            if (entry->body)
                bodies.push_back(entry->body);
        }
    }
    std::sort(bodies.begin(), bodies.end());
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    for (BodyEntry* body : bodies)
        SyncBody(*body);
    for (ColliderEntry* entry : colliders)
        SyncCollider(*entry);
    for (BodyEntry* body : bodies)
        FinishBody(*body);
}

bool PhysicsWorld::MayJoinAnotherBody(const ColliderEntry& entry) const {
    if (entry.needsPlacement || !entry.poseRead)
        return true;
    const Transform& transform = entry.collider->GetTransform();
    return transform.WorldPoseVersion() != entry.poseVersion &&
           detail::ChainSignature(transform) != entry.chain;
}

void PhysicsWorld::IndexCollidersByLayer() {
    for (auto& list : m_CollidersByLayer)
        list.clear();
    for (auto& collider : m_Colliders) {
        if (collider->layer >= 0)
            m_CollidersByLayer[static_cast<std::size_t>(collider->layer)].push_back(collider.get());
    }
    m_FullSyncNeeded = false;
    m_LayerChangesAtSync = LayerChangeCount();
}

}  // namespace engine
