/*
 * Once at start, switches the bullet's renderers over to the skin's model if that skin is equipped
 * for the selected gun. Otherwise the renderers stay as they were.
 */
#include "weapons/BulletSkinModelChanger.h"

#include <vector>

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& BulletSkinModelChanger::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<BulletSkinModelChanger, engine::Component>(
            "BulletSkinModelChanger", [](auto& t) {
                t.Field("Skin", &BulletSkinModelChanger::Skin)
                    .Field("SkinModel", &BulletSkinModelChanger::SkinModel);
            });
    return type;
}

// The check is not repeated, so a later change of gun or skin does not alter this object.
void BulletSkinModelChanger::OnStart() {
    const std::string& gun = Utility::GlobalGameVariables::Instance().UserData.SelectedGun;
    if (!Utility::Utils::IsSkinEquipped(gun, Skin))
        return;
    std::vector<engine::Renderer*> renderers;
    GetGameObject().GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers) {
        // Also turns SkinModel on if it was disabled. If SkinModel is unset, no renderer matches
        // and all but the particle renderers go dark.
        if (!dynamic_cast<engine::ParticleSystemRenderer*>(renderer))
            renderer->SetEnabled(renderer == SkinModel.Get());
    }
}

}  // namespace QuarnSoftware::Dunmarch::Guns
