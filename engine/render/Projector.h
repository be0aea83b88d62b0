#pragma once
// Projects a material onto the scene along the object's +Z (decals, blob shadows).

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/MaterialSlot.h"

namespace engine {

class Projector : public Component {
    DUNMARCH_COMPONENT(Projector)

public:
    // Vertical, degrees (perspective projection).
    float FieldOfView = 30;
    float AspectRatio = 1;
    bool Orthographic = false;
    // Half the projected height in world units (orthographic projection).
    float OrthographicSize = 2;
    float NearClipPlane = 0.1f;
    float FarClipPlane = 100;
    // Layers the projection leaves out.
    std::uint32_t IgnoreLayers = 0;

    const ::engine::Material* SharedMaterial() const { return m_Material.Current(); }
    void SetSharedMaterial(std::shared_ptr<const ::engine::Material> material) {
        m_Material = MaterialSlot{{}, std::move(material), nullptr};
    }
    // This projector's own copy, made on first call.
    ::engine::Material& GetMaterial() { return m_Material.MakeOwn(); }

private:
    MaterialSlot m_Material;
};

}  // namespace engine
