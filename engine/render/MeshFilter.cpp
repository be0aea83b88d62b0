/*
 * Gives a renderer on the same object access to a mesh and its bounds, which are computed afresh
 * from the vertices at each call.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const TypeInfo& MeshFilter::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<MeshFilter, Component>(
        "MeshFilter", [](auto& t) { t.Field("Mesh", &MeshFilter::Mesh); });
    return type;
}

Bounds MeshFilter::MeshBounds() const {
    return Mesh ? Mesh->ComputeBounds() : Bounds{};
}

}  // namespace engine
