#pragma once
// The catalogue of every gun configuration, kept across scene loads (a second holder removes its
// own object). When started it sorts its guns and publishes them as GlobalGameVariables::AllGuns.

#include <memory>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns {

class GunHolder : public engine::Component {
    DUNMARCH_COMPONENT(GunHolder)
public:
    struct GunComparer {
        // Negative, zero or positive: smaller UnlockLevel first, then auto-unlocked guns first.
        int Compare(const GunScriptableObject& x, const GunScriptableObject& y) const;
    };

    // Set in the scene, by configuration path.
    std::vector<engine::AssetRef<GunScriptableObject>> Guns;

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
