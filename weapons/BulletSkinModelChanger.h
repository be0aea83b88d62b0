#pragma once
// Shows a skin's own bullet model: when Skin is equipped for the selected gun, only SkinModel draws
// among the bullet model's renderers (particle renderers keep drawing).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Renderer;
}

namespace QuarnSoftware::Dunmarch::Guns {

class BulletSkinModelChanger : public engine::Component {
    DUNMARCH_COMPONENT(BulletSkinModelChanger)
public:
    std::string Skin;
    engine::Handle<engine::Renderer> SkinModel;

protected:
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
