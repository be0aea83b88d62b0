/*
 * Asks for a rebuild of the graphic beside an effect when the effect is switched on or off, and
 * does nothing without a graphic.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/GameObject.h"

namespace engine {

const TypeInfo& MeshEffect::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<MeshEffect, Component>("MeshEffect", [](auto&) {});
    return type;
}

Graphic* MeshEffect::GetGraphic() const {
    return GetGameObject().GetComponent<Graphic>();
}

void MeshEffect::MarkGraphicDirty() const {
    if (Graphic* graphic = GetGraphic())
        graphic->SetVerticesDirty();
}

}  // namespace engine
