/*
 * Caches a mesh and rebuilds it lazily. Setters only raise the dirty flag, and the next call to
 * Vertices or Indices runs RebuildMesh if that flag is set or the layout rectangle differs from
 * the one last built. Derived classes supply the geometry through PopulateMesh, usually by way of
 * AddQuad, and leave the caching to this class.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& Graphic::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Graphic, Component>("Graphic", [](auto& t) {
        t.Field("Color", &Graphic::m_Color);
        t.Field("RaycastTarget", &Graphic::RaycastTarget);
    });
    return type;
}

void Graphic::SetColor(const ::engine::Color& color) {
    if (color == m_Color)
        return;
    m_Color = color;
    SetVerticesDirty();
}

void Graphic::SetMeshModifier(MeshModifier modifier) {
    m_Modifier = std::move(modifier);
    // Functions cannot be compared, so unlike SetColor this marks the mesh dirty even when the
    // same modifier is set again.
    SetVerticesDirty();
}

bool Graphic::IsDirty() const {
    // Comparing rectangles here means a RectTransform need not notify the graphic when it is
    // resized.
    return m_Dirty || LayoutRect() != m_BuiltRect;
}

const std::vector<UIVertex>& Graphic::Vertices() {
    if (IsDirty())
        RebuildMesh();
    return m_Vertices;
}

const std::vector<std::uint32_t>& Graphic::Indices() {
    if (IsDirty())
        RebuildMesh();
    return m_Indices;
}

void Graphic::RebuildMesh() {
    // Cleared before the effects run, so an effect or modifier that calls SetVerticesDirty leaves
    // the mesh dirty for the next request.
    m_Dirty = false;
    m_BuiltRect = LayoutRect();
    m_Vertices.clear();
    m_Indices.clear();
    PopulateMesh(m_Vertices, m_Indices);
    for (MeshEffect* effect : GetGameObject().GetComponents<MeshEffect>()) {
        if (effect->Enabled())
            effect->ModifyMesh(m_Vertices);
    }
    if (m_Modifier)
        m_Modifier(m_Vertices);
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

Rect Graphic::LayoutRect() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect() : Rect{-50, -50, 100, 100};
}

float Graphic::EffectiveAlpha() const {
    // The default mesh carries only m_Color, so a change of group opacity needs no rebuild.
    return m_Color.a * CanvasGroup::EffectiveAlpha(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

void Graphic::PopulateMesh(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices) {
    AddQuad(vertices, indices, LayoutRect(), ToColor32(m_Color));
}

void Graphic::AddQuad(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices, const Rect& rect,
                      Color32 color, const Rect& uv) {
    // Offsetting by the vertices already present lets several quads share one mesh. With 4
    // vertices there, the new triangles are 4, 5, 6 and 6, 7, 4.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(UIVertex{Vec3(rect.X, rect.Y, 0), color, uv.Min()});
    vertices.push_back(UIVertex{Vec3(rect.X, rect.Y + rect.Height, 0), color, Vec2(uv.X, uv.Y + uv.Height)});
    vertices.push_back(UIVertex{Vec3(rect.Max(), 0), color, uv.Max()});
    vertices.push_back(UIVertex{Vec3(rect.X + rect.Width, rect.Y, 0), color, Vec2(uv.X + uv.Width, uv.Y)});
    for (std::uint32_t offset : {0u, 1u, 2u, 2u, 3u, 0u})
        indices.push_back(first + offset);
}

}  // namespace engine
