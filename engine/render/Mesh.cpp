/*
 * Describes triangle mesh data to the field table, measures it and checks its indices.
 */
#include "engine/render/Mesh.h"

namespace engine {

const TypeInfo& Mesh::StaticType() {
    static const TypeInfo type = TypeInfo::Make<Mesh>("Mesh", [](auto& t) {
        t.Field("Name", &Mesh::Name);
        t.Field("Vertices", &Mesh::Vertices);
        t.Field("Indices", &Mesh::Indices);
    });
    return type;
}

Bounds Mesh::ComputeBounds() const {
    if (Vertices.empty())
        return {};
    // Starts from a real vertex, so a mesh far from the origin does not get a box stretched back
    // to it.
    Bounds bounds{Vertices.front(), Vec3(0)};
    for (const Vec3& vertex : Vertices)
        bounds.Encapsulate(vertex);
    return bounds;
}

bool Mesh::Validate(std::string& problem) const {
    // Stops at the first problem found and leaves the text untouched on success. Seven indices
    // fail here; with 4 vertices, indices 0 to 3 pass the check below and 4 fails.
    if (Indices.size() % 3 != 0) {
        problem = "index count " + std::to_string(Indices.size()) + " is not a multiple of 3";
        return false;
    }
    for (int index : Indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= Vertices.size()) {
            problem = "index " + std::to_string(index) + " outside " + std::to_string(Vertices.size()) +
                      " vertices";
            return false;
        }
    }
    return true;
}

}  // namespace engine
