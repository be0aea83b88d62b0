/*
 * Recolours a graphic's vertices by where each lies in the layout rectangle. A position is mapped
 * to fractions of width and height, the four corner colours are blended at that point, and the
 * result multiplies the colour the vertex already has.
 */
#include "ui_toolkit/UICornersGradient.h"

#include "ui_toolkit/UIGradientUtils.h"

namespace QuarnSoftware::Utility {

const engine::TypeInfo& UICornersGradient::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<UICornersGradient, engine::MeshEffect>(
        "UICornersGradient", [](auto& t) {
            t.Field("m_topLeftColor", &UICornersGradient::m_topLeftColor)
                .Field("m_topRightColor", &UICornersGradient::m_topRightColor)
                .Field("m_bottomRightColor", &UICornersGradient::m_bottomRightColor)
                .Field("m_bottomLeftColor", &UICornersGradient::m_bottomLeftColor);
        });
    return type;
}

void UICornersGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    const engine::Graphic* graphic = GetGraphic();
    if (!IsActiveAndEnabled() || !graphic)
        return;
    const engine::Rect rect = graphic->LayoutRect();
    // The mapping divides by width and height, so neither may be zero.
    if (rect.Width <= 0 || rect.Height <= 0)
        return;
    // Direction (1, 0) means no turn: x runs left to right and y bottom to top.
    const UIGradientUtils::Matrix2x3 matrix = UIGradientUtils::LocalPositionMatrix(rect, {1, 0});
    for (engine::UIVertex& vertex : vertices) {
        const engine::Vec2 t = matrix * engine::Vec2(vertex.Position.x, vertex.Position.y);
        // The bottom pair goes first because y is 0 at the lower edge. At the centre, (0.5, 0.5),
        // each corner counts for a quarter.
        const engine::Color tint = UIGradientUtils::Bilerp(m_bottomLeftColor, m_bottomRightColor,
                                                           m_topLeftColor, m_topRightColor, t);
        vertex.Color = UIGradientUtils::Tint(vertex.Color, tint);
    }
}

}  // namespace QuarnSoftware::Utility
