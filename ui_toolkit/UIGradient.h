#pragma once
// Tints the graphic on its object with a two-colour gradient each time its mesh is rebuilt. At
// angle 0 the blend runs from m_color2 at the bottom to m_color1 at the top; other angles turn it
// (90: left to right). The blend position is shifted by the two weights and held within 0..1, so
// with the default weights the bottom edge shows the midway colour and the upper half m_color1.
// After changing a field, switch the effect off and on (or dirty the graphic) to rebuild.

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/MeshEffect.h"

namespace QuarnSoftware::Utility {

class UIGradient : public engine::MeshEffect {
    DUNMARCH_COMPONENT(UIGradient)
public:
    // Far and near end of the direction.
    engine::Color m_color1 = engine::colors::kWhite;
    engine::Color m_color2 = engine::colors::kWhite;
    float Color1AdditionalWeight = 0.5f;
    float Color2AdditionalWeight = 0;
    // Degrees.
    float m_angle = 0;
    // True: the angle is taken in the rectangle's normalised space; false: corrected for its aspect.
    bool m_ignoreRatio = true;

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace QuarnSoftware::Utility
