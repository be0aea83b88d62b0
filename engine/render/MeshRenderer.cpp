/*
 * Supplies local bounds for mesh renderers. MeshRenderer borrows them from the MeshFilter beside
 * it, while SkinnedMeshRenderer registers a mesh of its own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const TypeInfo& MeshRenderer::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<MeshRenderer, Renderer>(
        "MeshRenderer", [](auto& t) { t.Field("CastShadows", &MeshRenderer::CastShadows); });
    return type;
}

Bounds MeshRenderer::LocalBounds() const {
    // Looked up at each call and not cached, so a filter added, removed or given another mesh
    // later is taken into account. Without one the bounds are empty.
    const MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
    return filter ? filter->MeshBounds() : Bounds{};
}

const TypeInfo& SkinnedMeshRenderer::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer", [](auto& t) {
            t.Field("SharedMesh", &SkinnedMeshRenderer::SharedMesh);
            t.Field("CastShadows", &SkinnedMeshRenderer::CastShadows);
        });
    return type;
}

}  // namespace engine
