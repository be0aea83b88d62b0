#pragma once
// Base of everything drawn in the scene. A renderer draws while it is enabled on an active object.
//
// Materials: SharedMaterial() reads what is drawn without copying. GetMaterial() gives the renderer
// its own copy of the slot's material on first call (later calls answer the same copy), so that
// changing it touches only this renderer; the shared material stays as it was. Setting a shared
// material drops the slot's own copy.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialSlot.h"

namespace engine {

class Renderer : public Component {
    DUNMARCH_COMPONENT(Renderer)

public:
    // Draw order among renderers of one queue; higher draws later.
    int SortingOrder = 0;

    int MaterialCount() const { return static_cast<int>(m_Materials.size()); }
    // nullptr when the slot does not exist or holds nothing.
    const Material* SharedMaterial(int index = 0) const;
    std::vector<const Material*> SharedMaterials() const;
    // Index 0 of a renderer without slots makes the first slot; other indexes must exist (error log).
    void SetSharedMaterial(std::shared_ptr<const Material> material, int index = 0);
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);

    // The slot's own copy (made now when needed); nullptr for a slot that does not exist.
    Material* GetMaterial(int index = 0);
    // Own copies of every slot, in slot order.
    std::vector<Material*> GetMaterials();
    // Gives the slot this material as its own (not copied).
    void SetMaterial(std::shared_ptr<Material> material, int index = 0);
    bool HasOwnMaterial(int index = 0) const;

    // Bounds in the object's local space; empty for a renderer without geometry.
    virtual Bounds LocalBounds() const { return {}; }
    Bounds WorldBounds() const;

protected:
    bool CheckSlot(int index, const char* operation) const;

    std::vector<MaterialSlot> m_Materials;
};

}  // namespace engine
