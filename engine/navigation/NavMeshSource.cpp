/*
 * Turns a box or an indexed mesh into world-space triangles whose winding tells ground from
 * ceiling. AppendTriangles gets the raw triangles from AppendUnorientedTriangles, then reverses
 * them if the transform mirrors. Boxes go through BoxCorners, whose corner order the triangle
 * table depends on, so the two must change together.
 */
#include "engine/navigation/NavMeshSource.h"

#include <array>
#include <string>
#include <utility>

#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Shapes are written to JSON by name, so their numeric values can change freely. The library reads
// an unknown string as the first pair, here Box.
NLOHMANN_JSON_SERIALIZE_ENUM(NavMeshSourceShape, {
                                                     {NavMeshSourceShape::Box, "Box"},
                                                     {NavMeshSourceShape::Mesh, "Mesh"},
                                                 })

const TypeInfo& NavMeshSource::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<NavMeshSource, Component>("NavMeshSource", [](auto& t) {
            t.Field("Shape", &NavMeshSource::Shape);
            t.Field("Size", &NavMeshSource::Size);
            t.Field("Vertices", &NavMeshSource::Vertices);
            t.Field("Indices", &NavMeshSource::Indices);
            t.Field("Area", &NavMeshSource::Area);
        });
    return type;
}

std::vector<Vec3> NavMeshSource::BoxCorners() const {
    if (Shape != NavMeshSourceShape::Box)
        return {};
    const Transform& transform = GetTransform();
    const Vec3 half = Size * 0.5f;
    std::vector<Vec3> corners;
    corners.reserve(8);
    // Bit 0 picks +x, bit 1 +y, bit 2 +z.
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101, so it lies at +x, -y, +z.
        const Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        corners.push_back(transform.TransformPoint(local));
    }
    return corners;
}

bool NavMeshSource::AppendTriangles(std::vector<Vec3>& corners) const {
    // The array may already hold triangles of other sources; only those from here on may be
    // reversed.
    const std::size_t first = corners.size();
    if (!AppendUnorientedTriangles(corners))
        return false;
    // A mirroring scale turns every triangle over; turn them back so tops stay walkable.
    const Vec3 scale = GetTransform().LossyScale();
    // Only an odd number of negative axes mirrors. A scale of (-1, 1, 1) gives -1 and needs the
    // swap; (-1, -1, 1) gives 1 and amounts to a half turn.
    if (scale.x * scale.y * scale.z < 0) {
        for (std::size_t i = first; i + 2 < corners.size(); i += 3)
            std::swap(corners[i + 1], corners[i + 2]);
    }
    return true;
}

bool NavMeshSource::AppendUnorientedTriangles(std::vector<Vec3>& corners) const {
    // Each face is wound so that its normal points outwards. On the top, corners 2, 6, 3 give
    // edges along +z and +x, whose cross product points along +y, so an upright box has a walkable
    // top and an underside that is dropped.
    if (Shape == NavMeshSourceShape::Box) {
        // Two triangles per face, indices into BoxCorners().
        static constexpr std::array<int, 36> kBoxTriangles = {
            0, 2, 1, 1, 2, 3,  // -z
            4, 5, 6, 5, 7, 6,  // +z
            0, 1, 4, 1, 5, 4,  // -y
            2, 6, 3, 3, 6, 7,  // +y
            0, 4, 2, 2, 4, 6,  // -x
            1, 3, 5, 3, 7, 5,  // +x
        };
        const std::vector<Vec3> box = BoxCorners();
        for (int index : kBoxTriangles)
            corners.push_back(box[index]);
        return true;
    }
    // An empty list passes this check and the next, and the method returns true with nothing
    // added.
    if (Indices.size() % 3 != 0) {
        Log::Error("NavMeshSource on \"" + Name() + "\": " + std::to_string(Indices.size()) +
                   " indices is not a whole number of triangles; mesh ignored");
        return false;
    }
    // Checks every index before the first corner is pushed, so a bad one near the end cannot leave
    // half a mesh in the caller's array.
    for (int index : Indices) {
        if (index < 0 || index >= static_cast<int>(Vertices.size())) {
            Log::Error("NavMeshSource on \"" + Name() + "\": index " + std::to_string(index) +
                       " is outside its " + std::to_string(Vertices.size()) + " vertices; mesh ignored");
            return false;
        }
    }
    const Transform& transform = GetTransform();
    // Shared vertices are written out again for each use: a quad of 4 vertices and 6 indices adds
    // 6 corners.
    for (int index : Indices)
        corners.push_back(transform.TransformPoint(Vertices[index]));
    return true;
}

}  // namespace engine
