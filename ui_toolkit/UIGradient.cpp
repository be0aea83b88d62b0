/*
 * Recolours a graphic's vertices along one direction. The angle becomes a direction, the direction
 * a map into the rectangle's normalised space, and the mapped y of each vertex picks the blend of
 * the two colours that multiplies its existing colour.
 */
#include "ui_toolkit/UIGradient.h"

#include <cmath>

#include "ui_toolkit/UIGradientUtils.h"

namespace QuarnSoftware::Utility {

const engine::TypeInfo& UIGradient::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<UIGradient, engine::MeshEffect>("UIGradient", [](auto& t) {
            t.Field("m_color1", &UIGradient::m_color1)
                .Field("m_color2", &UIGradient::m_color2)
                .Field("Color1AdditionalWeight", &UIGradient::Color1AdditionalWeight)
                .Field("Color2AdditionalWeight", &UIGradient::Color2AdditionalWeight)
                .Field("m_angle", &UIGradient::m_angle)
                .Field("m_ignoreRatio", &UIGradient::m_ignoreRatio);
        });
    return type;
}

void UIGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    const engine::Graphic* graphic = GetGraphic();
    if (!IsActiveAndEnabled() || !graphic)
        return;
    const engine::Rect rect = graphic->LayoutRect();
    // An empty rectangle shows nothing, and an angle that is not a number has no direction.
    if (rect.Width <= 0 || rect.Height <= 0 || !std::isfinite(m_angle))
        return;
    engine::Vec2 dir = UIGradientUtils::RotationDir(m_angle);
    // The correction must come before the matrix is built, since the matrix takes its turn from
    // this direction.
    if (!m_ignoreRatio)
        dir = UIGradientUtils::CompensateAspectRatio(rect, dir);
    const UIGradientUtils::Matrix2x3 matrix = UIGradientUtils::LocalPositionMatrix(rect, dir);
    // Only the difference counts, so equal weights cancel out. With the defaults the shift is 0.5,
    // and a vertex a quarter of the way up at angle 0 blends at 0.25 + 0.5 = 0.75, nearer
    // m_color1.
    const float shift = Color1AdditionalWeight - Color2AdditionalWeight;
    for (engine::UIVertex& vertex : vertices) {
        const engine::Vec2 local = matrix * engine::Vec2(vertex.Position.x, vertex.Position.y);
        // Only y is used: the map has already turned the gradient's direction onto that axis.
        const engine::Color tint = engine::LerpColor(m_color2, m_color1, local.y + shift);
        vertex.Color = UIGradientUtils::Tint(vertex.Color, tint);
    }
}

}  // namespace QuarnSoftware::Utility
