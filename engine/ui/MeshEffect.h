#pragma once
// Base of components that rewrite the mesh of the graphic on their object each time it is rebuilt
// (colour gradients). Switching an effect on or off marks the graphic dirty, so the next rebuild
// shows the effect's current fields; a disabled effect is not called. Derived effects that override
// OnEnabled or OnDisabled call the base.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MeshEffect : public Component {
    DUNMARCH_COMPONENT(MeshEffect)

public:
    // Vertices in the graphic's local space; keep the count.
    virtual void ModifyMesh(std::vector<UIVertex>& /*vertices*/) {}
    // The graphic on the same object, or nullptr.
    Graphic* GetGraphic() const;

protected:
    void OnEnabled() override { MarkGraphicDirty(); }
    void OnDisabled() override { MarkGraphicDirty(); }

private:
    void MarkGraphicDirty() const;
};

}  // namespace engine
