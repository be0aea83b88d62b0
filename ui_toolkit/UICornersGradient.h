#pragma once
// Tints the graphic on its object with four corner colours, blended across its rectangle (not held
// within the corners' range), each time its mesh is rebuilt.

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/MeshEffect.h"

namespace QuarnSoftware::Utility {

class UICornersGradient : public engine::MeshEffect {
    DUNMARCH_COMPONENT(UICornersGradient)
public:
    engine::Color m_topLeftColor = engine::colors::kWhite;
    engine::Color m_topRightColor = engine::colors::kWhite;
    engine::Color m_bottomRightColor = engine::colors::kWhite;
    engine::Color m_bottomLeftColor = engine::colors::kWhite;

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};

}  // namespace QuarnSoftware::Utility
