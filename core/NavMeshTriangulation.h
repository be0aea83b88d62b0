#pragma once
// A navigation mesh as triangles: vertex positions, vertex indices in triples, one area per
// triangle.

#include <vector>

#include <glm/vec3.hpp>

namespace QuarnSoftware::Dunmarch::Utility {

struct NavMeshTriangulation {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::vector<int> areas;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
