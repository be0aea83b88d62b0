#pragma once
// Marks scenery that fades while it hides the player from the camera (FadeObjectsBlockingPlayer),
// and keeps what fades: the renderers, their own material instances and the starting alpha.
//
// Identity is the world position at start: two FadingObjects are equal when their Positions are
// exactly equal (objects in a scene are expected at distinct positions).

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Renderer.h"

namespace engine {
class Material;
}

namespace QuarnSoftware::Dunmarch::Utility {

class FadingObject : public engine::Component {
    DUNMARCH_COMPONENT(FadingObject)
public:
    // One material slot of a renderer (the renderer's own copy of it is changed).
    struct MaterialSlot {
        engine::Handle<engine::Renderer> renderer;
        int index = 0;
    };

    // What fades; when empty at start, every active renderer of the object and its children.
    std::vector<engine::Handle<engine::Renderer>> Renderers;
    engine::Vec3 Position{0};
    // Every material instance of every renderer, in renderer order.
    std::vector<MaterialSlot> Materials;
    // Alpha of the first material's colour at start.
    float InitialAlpha = 1;

    bool Equals(const FadingObject& other) const { return Position == other.Position; }
    int GetHashCode() const { return HashOf(Position); }
    static int HashOf(const engine::Vec3& position);

    // Collects the renderers and materials once; the start hook does it, and so does the first fade
    // when it comes before that.
    void Prepare();
    // nullptr once the slot's renderer is gone.
    engine::Material* MaterialAt(std::size_t i) const;
    // The first material; nullptr without materials.
    engine::Material* FirstMaterial() const { return Materials.empty() ? nullptr : MaterialAt(0); }

protected:
    void OnStart() override;

private:
    bool m_Prepared = false;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
