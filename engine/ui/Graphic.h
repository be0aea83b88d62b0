#pragma once
// Base of everything the user interface draws (images, texts). A graphic builds its mesh —
// vertices in its rectangle's local space with colours — when it is dirty and someone asks for it;
// rebuilding runs the mesh effects on its object (enabled ones, in component order) and then the
// modifier set with SetMeshModifier, so effects may rewrite vertex colours or positions (not the
// triangles).
//
// The mesh is dirty after any setter of a graphic, after a change of its rectangle's size, and when
// a mesh effect on its object is switched on or off.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

struct UIVertex {
    // In the graphic's local space (its pivot at the origin).
    Vec3 Position{0};
    Color32 Color{255, 255, 255, 255};
    Vec2 Uv{0};
};

using MeshModifier = std::function<void(std::vector<UIVertex>&)>;

class Graphic : public Component {
    DUNMARCH_COMPONENT(Graphic)

public:
    // Whether pointer hits on this graphic count.
    bool RaycastTarget = true;

    const ::engine::Color& GetColor() const { return m_Color; }
    void SetColor(const ::engine::Color& color);
    // An empty function removes the modifier. Marks the mesh dirty.
    void SetMeshModifier(MeshModifier modifier);

    void SetVerticesDirty() { m_Dirty = true; }
    bool IsDirty() const;
    // The current mesh, rebuilt first when dirty.
    const std::vector<UIVertex>& Vertices();
    // Three per triangle, into Vertices().
    const std::vector<std::uint32_t>& Indices();
    // Builds the mesh now.
    void RebuildMesh();

    RectTransform* GetRectTransform() const;
    // The rectangle the mesh fills: the RectTransform's, or 100 x 100 around the pivot without one.
    Rect LayoutRect() const;
    // Opacity drawn: the colour's alpha times the canvas groups over the object.
    float EffectiveAlpha() const;
    // The nearest canvas over the object; nullptr outside any canvas.
    Canvas* GetCanvas() const;

protected:
    // Fills the mesh from scratch; the default is one quad over the rectangle in the graphic's colour.
    virtual void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices);
    static void AddQuad(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices,
                        const Rect& rect, Color32 color, const Rect& uv = {0, 0, 1, 1});

    // Writes a field that shapes the mesh, marking the mesh dirty when the value changes.
    template <class T>
    void SetMeshField(T& field, T value) {
        if (field == value)
            return;
        field = std::move(value);
        SetVerticesDirty();
    }

    void OnEnabled() override { SetVerticesDirty(); }
    void OnDisabled() override { SetVerticesDirty(); }

private:
    ::engine::Color m_Color = colors::kWhite;
    MeshModifier m_Modifier;
    bool m_Dirty = true;
    Rect m_BuiltRect;
    std::vector<UIVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
};

}  // namespace engine
