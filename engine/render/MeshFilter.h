#pragma once
// The mesh a MeshRenderer on the same object draws.

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
    DUNMARCH_COMPONENT(MeshFilter)

public:
    // By asset path; a mesh set in code without a path is not copied with the object.
    AssetRef<::engine::Mesh> Mesh;

    // Local bounds of the mesh; empty without one.
    Bounds MeshBounds() const;
};

}  // namespace engine
