#pragma once
// Renderers of triangle meshes: MeshRenderer draws the MeshFilter on its object; SkinnedMeshRenderer
// holds its own mesh (deformed by the animation's bones in the window front end).

#include "engine/core/AssetDatabase.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    DUNMARCH_COMPONENT(MeshRenderer)

public:
    bool CastShadows = true;

    Bounds LocalBounds() const override;
};

class SkinnedMeshRenderer : public Renderer {
    DUNMARCH_COMPONENT(SkinnedMeshRenderer)

public:
    AssetRef<Mesh> SharedMesh;
    bool CastShadows = true;

    Bounds LocalBounds() const override { return SharedMesh ? SharedMesh->ComputeBounds() : Bounds{}; }
};

}  // namespace engine
