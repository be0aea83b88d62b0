#pragma once
// Triangle mesh data of a model (a configuration record, so meshes load as assets by path). Drawing
// belongs to the window front end; headless runs keep it as data for bounds and particle shapes.

#include <string>
#include <vector>

#include "engine/base/FieldTable.h"
#include "engine/base/JsonMath.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
public:
    static const TypeInfo& StaticType();

    std::string Name;
    std::vector<Vec3> Vertices;
    // Three per triangle, into Vertices.
    std::vector<int> Indices;

    // Bounds of the vertices (empty at the origin for a mesh without vertices).
    Bounds ComputeBounds() const;
    // False, with the reason, when an index is out of range or the count is not a multiple of 3.
    bool Validate(std::string& problem) const;
};

}  // namespace engine
