/*
 * Turns the image settings into geometry for the cached mesh of Graphic. PopulateMesh first gets
 * the target area from DrawRect, then emits a quad, a trimmed quad or a radial fan. Trimming cuts
 * position and texture coordinates by the same share, so the picture is uncovered rather than
 * squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

const TypeInfo& Image::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Image, Graphic>("Image", [](auto& t) {
        t.Field("Sprite", &Image::m_Sprite);
        t.Field("Type", &Image::m_Type);
        t.Field("FillMethod", &Image::m_FillMethod);
        t.Field("FillOrigin", &Image::m_FillOrigin);
        t.Field("FillAmount", &Image::m_FillAmount);
        t.Field("FillClockwise", &Image::m_FillClockwise);
        t.Field("PreserveAspect", &Image::m_PreserveAspect);
    });
    return type;
}

void Image::SetSprite(AssetRef<::engine::Sprite> sprite) {
    m_Sprite = std::move(sprite);
    SetVerticesDirty();
}

float Image::FillAmount() const {
    // Clamped on reading too, because the registered field can be filled without passing through
    // SetFillAmount. NaN fails the comparison and gives 0.
    return m_FillAmount >= 0 ? std::min(m_FillAmount, 1.0f) : 0.0f;
}

void Image::SetFillAmount(float amount) {
    // Clamping before the comparison means that setting 1.5 on a full image does not trigger a
    // rebuild.
    const float clamped = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
    if (clamped == m_FillAmount)
        return;
    m_FillAmount = clamped;
    SetVerticesDirty();
}

Rect Image::DrawRect() const {
    const Rect rect = LayoutRect();
    if (!m_PreserveAspect || !m_Sprite || rect.Width <= 0 || rect.Height <= 0)
        return rect;
    const float spriteAspect = m_Sprite->Aspect();
    // Local space has the pivot at the origin, so the negated minimum over the size is the pivot
    // as a fraction. For a rectangle from -50 to 50 and an aspect of 2, the size becomes 100 x 50
    // and the minimum (-50, -25).
    const Vec2 pivot = Vec2(-rect.X, -rect.Y) / rect.Size();
    Vec2 size = rect.Size();
    if (spriteAspect > size.x / size.y) {
        size.y = size.x / spriteAspect;
    } else {
        size.x = size.y * spriteAspect;
    }
    const Vec2 min = rect.Min() + (rect.Size() - size) * pivot;
    return Rect{min.x, min.y, size.x, size.y};
}

void Image::PopulateMesh(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices) {
    const Rect rect = DrawRect();
    const Color32 color = ToColor32(GetColor());
    if (m_Type != ImageType::Filled) {
        AddQuad(vertices, indices, rect, color);
        return;
    }
    const float amount = FillAmount();
    // An empty fill leaves the mesh without vertices.
    if (amount <= 0)
        return;
    const bool fromFarEdge = m_FillOrigin == 1;
    if (m_FillMethod == FillMethod::Horizontal) {
        const float width = rect.Width * amount;
        // At amount 0.25 and width 100, a fill from the far edge starts 75 along and samples u
        // from 0.75 to 1. Origins other than 1 count as the near edge.
        const float x = fromFarEdge ? rect.X + rect.Width - width : rect.X;
        const float u = fromFarEdge ? 1 - amount : 0;
        AddQuad(vertices, indices, Rect{x, rect.Y, width, rect.Height}, color, Rect{u, 0, amount, 1});
    } else if (m_FillMethod == FillMethod::Vertical) {
        const float height = rect.Height * amount;
        const float y = fromFarEdge ? rect.Y + rect.Height - height : rect.Y;
        const float v = fromFarEdge ? 1 - amount : 0;
        AddQuad(vertices, indices, Rect{rect.X, y, rect.Width, height}, color, Rect{0, v, 1, amount});
    } else {
        AddRadialFill(vertices, indices, rect, color);
    }
}

}  // namespace engine
