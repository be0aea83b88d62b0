/*
 * Asks Utils for the equipped gun's name and searches the listed templates for one whose root
 * carries that name.
 */
#include "weapons/PlayerGunSelector.h"

#include "core/Utils.h"
#include "engine/core/World.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& PlayerGunSelector::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerGunSelector, engine::Component>("PlayerGunSelector", [](auto& t) {
            t.Field("AllGunPrefabs", &PlayerGunSelector::AllGunPrefabs)
                .Field("SelectedGun", &PlayerGunSelector::SelectedGun)
                .Field("SelectedGunExperienceKey", &PlayerGunSelector::SelectedGunExperienceKey);
        });
    return type;
}

void PlayerGunSelector::OnCreate() {
    SelectedGun = Utility::Utils::GetEquippedGun();
    // For a gun named "Glock" the key is "GlockExperience".
    SelectedGunExperienceKey = SelectedGun + "Experience";
}

engine::Template PlayerGunSelector::GetSelectedGun() {
    // Read again on each call, so a gun equipped after OnCreate is still found.
    SelectedGun = Utility::Utils::GetEquippedGun();
    for (const std::string& path : AllGunPrefabs) {
        engine::Template source = GetWorld().Assets().LoadTemplate(path);
        // Templates load one at a time in list order, and the search stops at the first match.
        if (source && TemplateRootName(source) == SelectedGun)
            return source;
    }
    return {};
}

}  // namespace QuarnSoftware::Dunmarch::Guns
