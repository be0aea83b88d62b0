#pragma once
// Picks, in a level scene, the gun template that matches the equipped gun. Each template's root
// object is named after its gun's configuration Name.

#include <string>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::Guns {

class PlayerGunSelector : public engine::Component {
    DUNMARCH_COMPONENT(PlayerGunSelector)
public:
    // Template paths of every gun model.
    std::vector<std::string> AllGunPrefabs;
    std::string SelectedGun;
    std::string SelectedGunExperienceKey;

    // The first template whose root object is named exactly after the equipped gun; empty when
    // none is (templates that do not load are skipped).
    engine::Template GetSelectedGun();
    const std::string& GetSelectedGunExperienceKey() const { return SelectedGunExperienceKey; }

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
