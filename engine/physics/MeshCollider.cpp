/*
 * Turns a vertex and index list into a static Bullet triangle mesh and answers nearest-point and
 * bounds queries from the same lists. Triangles with an index out of range are skipped in both the
 * shape and the nearest-point search. The shape gets its own scaled copy of the data, so later
 * changes to the component don't reach it; a new shape has to be created, and the shape key
 * signals when.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <limits>

#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace {

// A triangle mesh shape that owns the arrays Bullet reads from.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
public:
    struct Data {
        std::vector<float> vertices;  // x, y, z per vertex
        std::vector<int> indices;     // three per triangle
        std::unique_ptr<btTriangleIndexVertexArray> array;

        // Call this once both vectors are complete: Bullet keeps the raw data pointers, and a
        // later insertion could reallocate the storage under them.
        void Finish() {
            array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(vertices.size() / 3), vertices.data(), static_cast<int>(3 * sizeof(float)));
        }
    };

    // The base class is initialised before m_Data, so the array pointer is read before the move.
    // Moving the unique_ptr leaves Data at the same heap address, which keeps Bullet's pointers
    // valid.
    explicit OwnedMeshShape(std::unique_ptr<Data> data)
        : btBvhTriangleMeshShape(data->array.get(), true), m_Data(std::move(data)) {}

private:
    std::unique_ptr<Data> m_Data;
};

}  // namespace

const TypeInfo& MeshCollider::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<MeshCollider, Collider>("MeshCollider", [](auto& t) {
        t.Field("Vertices", &MeshCollider::Vertices);
        t.Field("Indices", &MeshCollider::Indices);
    });
    return type;
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    Vertices = std::move(vertices);
    Indices = std::move(indices);
    // The version stands for the mesh contents in GetShapeKey. Writing to Vertices or Indices
    // directly leaves the key as it was.
    ++m_Version;
}

// Must pass before a triangle's indices are used to read Vertices. A negative index fails as well
// as one past the end.
bool MeshCollider::IsValidTriangle(int triangle) const {
    if (triangle < 0 || triangle >= TriangleCount())
        return false;
    const int count = static_cast<int>(Vertices.size());
    for (int corner = 0; corner < 3; ++corner) {
        int index = Indices[static_cast<std::size_t>(triangle * 3 + corner)];
        if (index < 0 || index >= count)
            return false;
    }
    return true;
}

Vec3 MeshCollider::ClosestPointInFrame(const Vec3& point, const Vec3& scale) const {
    // Returned unchanged when there is no valid triangle.
    Vec3 best = point;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int t = 0; t < TriangleCount(); ++t) {
        if (!IsValidTriangle(t))
            continue;
        const int* corners = &Indices[static_cast<std::size_t>(t * 3)];
        Vec3 candidate = shape::ClosestPointOnTriangle(
            point, Vertices[corners[0]] * scale, Vertices[corners[1]] * scale, Vertices[corners[2]] * scale);
        // Squared distances order the candidates just as well and save a square root. On a tie the
        // earlier triangle is kept.
        float distance = glm::dot(candidate - point, candidate - point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// Covers every vertex, even one that no triangle uses; without vertices the result is a default
// box.
Aabb MeshCollider::BoundsInFrame(const Vec3& scale) const {
    if (Vertices.empty())
        return Aabb{};
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    Aabb box{Vertices.front() * scale, Vertices.front() * scale};
    for (const Vec3& vertex : Vertices) {
        box.min = glm::min(box.min, vertex * scale);
        box.max = glm::max(box.max, vertex * scale);
    }
    return box;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    auto data = std::make_unique<OwnedMeshShape::Data>();
    for (const Vec3& vertex : Vertices) {
        Vec3 scaled = vertex * scale;
        // One such vertex rejects the whole mesh, whether or not a triangle uses it.
        if (!CheckFinite(scaled))
            return nullptr;
        data->vertices.insert(data->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    // A mirroring scale turns the winding over; swapping two corners keeps the front faces outside.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    int dropped = 0;
    for (int t = 0; t < TriangleCount(); ++t) {
        if (!IsValidTriangle(t)) {
            ++dropped;
            continue;
        }
        const int* corners = &Indices[static_cast<std::size_t>(t * 3)];
        // Corners 4, 5, 6 are stored as 4, 6, 5 under a mirroring scale. Vertices are copied
        // without gaps, so the original indices still fit.
        data->indices.insert(data->indices.end(),
                             {corners[0], corners[mirrored ? 2 : 1], corners[mirrored ? 1 : 2]});
    }
    // Bad triangles and leftover indices cause a warning but do not stop the rest from being used.
    // With 8 indices, 8 % 3 = 2 are reported as trailing.
    if (dropped > 0 || Indices.size() % 3 != 0) {
        Log::Warning("MeshCollider on '" + Name() + "': dropped " + std::to_string(dropped) +
                     " triangles with an index outside its " + std::to_string(Vertices.size()) +
                     " vertices and " + std::to_string(Indices.size() % 3) + " trailing indices");
    }
    if (data->indices.empty()) {
        Log::Warning("MeshCollider on '" + Name() + "' has no valid triangle; it takes no part in physics");
        return nullptr;
    }
    data->Finish();
    return std::make_unique<OwnedMeshShape>(std::move(data));
}

ShapeKey MeshCollider::GetShapeKey(const Vec3& scale) const {
    // Scale belongs in the key because CreateShape bakes it into the vertices, so even a sign
    // change needs a new shape.
    return {static_cast<float>(m_Version), scale.x, scale.y, scale.z};
}

}  // namespace engine
