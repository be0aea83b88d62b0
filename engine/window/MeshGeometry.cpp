/*
 * Builds the basic shapes as indexed meshes and expands indexed meshes into plain lists of
 * corners. The shape functions share vertices between triangles, and FlatShadedTriangles undoes
 * that sharing, because a corner needs a different normal for each face it belongs to.
 */
#include "engine/window/MeshGeometry.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/base/Log.h"

namespace engine {

Mesh UnitCube() {
    Mesh cube;
    cube.Name = "Cube";
    // Each bit of the corner number picks the positive side of one axis, so corner 5 (binary 101)
    // lies at (0.5, -0.5, 0.5).
    for (int corner = 0; corner < 8; ++corner)
        cube.Vertices.emplace_back(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                   corner & 4 ? 0.5f : -0.5f);
    // Two triangles per face, corners numbered by their x (1), y (2) and z (4) bits.
    cube.Indices = {0, 2, 3, 0, 3, 1,   // -z
                    4, 5, 7, 4, 7, 6,   // +z
                    0, 4, 6, 0, 6, 2,   // -x
                    1, 3, 7, 1, 7, 5,   // +x
                    0, 1, 5, 0, 5, 4,   // -y
                    2, 6, 7, 2, 7, 3};  // +y
    return cube;
}

Mesh UnitQuad() {
    Mesh quad;
    quad.Name = "Quad";
    quad.Vertices = {Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0), Vec3(-0.5f, 0.5f, 0)};
    // This winding gives a normal along -z, like the cube's -z face.
    quad.Indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

Mesh UnitSphere() {
    constexpr int kBands = 8, kSegments = 12;
    Mesh sphere;
    sphere.Name = "Sphere";
    for (int band = 0; band <= kBands; ++band) {
        const float polar = glm::pi<float>() * static_cast<float>(band) / kBands;
        // The last segment repeats the first one's position, so the faces at the seam need no
        // wrap-around. That makes 13 vertices in each of 9 rings, 117 in all.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
            sphere.Vertices.push_back(0.5f * Vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                                                  std::sin(polar) * std::sin(around)));
        }
    }
    for (int band = 0; band < kBands; ++band) {
        for (int segment = 0; segment < kSegments; ++segment) {
            // Here a is the face's corner on the upper ring and b the one below it. Band 2,
            // segment 3 gives a = 29 and b = 42.
            const int a = band * (kSegments + 1) + segment, b = a + kSegments + 1;
            // The bands at the poles have one real triangle per face; the other would have no area.
            if (band > 0)
                sphere.Indices.insert(sphere.Indices.end(), {a, a + 1, b});
            if (band < kBands - 1)
                sphere.Indices.insert(sphere.Indices.end(), {a + 1, b + 1, b});
        }
    }
    return sphere;
}

std::vector<float> FlatShadedTriangles(const Mesh& mesh) {
    std::vector<float> data;
    const auto count = static_cast<int>(mesh.Vertices.size());
    bool warned = false;
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps the test right for an
    // empty list.
    for (std::size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        const int a = mesh.Indices[i], b = mesh.Indices[i + 1], c = mesh.Indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            if (!warned)
                Log::Warning("Mesh " + mesh.Name +
                             " has triangles with indices outside its vertices; not drawn");
            warned = true;
            continue;
        }
        const Vec3 cross =
            glm::cross(mesh.Vertices[b] - mesh.Vertices[a], mesh.Vertices[c] - mesh.Vertices[a]);
        const float length = glm::length(cross);
        // A triangle without area has no direction, and dividing by its zero length would give
        // NaN, so it gets an upward normal.
        const Vec3 normal = length > 0 ? cross / length : Vec3(0, 1, 0);
        for (int index : {a, b, c}) {
            const Vec3& p = mesh.Vertices[index];
            data.insert(data.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
        }
    }
    return data;
}

}  // namespace engine
