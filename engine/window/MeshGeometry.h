#pragma once
// Geometry the renderer uploads: the unit cube drawn for renderers without a mesh, and meshes turned
// into flat-shaded triangles (each corner: position x, y, z then the face normal x, y, z).

#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// A 1 x 1 x 1 cube centred on the origin, twelve triangles.
Mesh UnitCube();
// A 1 x 1 square centred on the origin in the x-y plane, two triangles.
Mesh UnitQuad();
// A sphere of diameter 1 centred on the origin: 8 bands of 12 faces, poles on the y axis.
Mesh UnitSphere();

// Six floats per corner, three corners per triangle. Triangles with an index outside the vertices are
// left out (one warning per mesh); a trailing incomplete triangle is ignored.
std::vector<float> FlatShadedTriangles(const Mesh& mesh);

}  // namespace engine
