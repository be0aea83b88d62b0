#include "weapons/GunHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "weapons/AllGunsCatalog.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& GunHolder::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<GunHolder, engine::Component>(
        "GunHolder", [](auto& t) { t.Field("Guns", &GunHolder::Guns); });
    return type;
}

int GunHolder::GunComparer::Compare(const GunScriptableObject& x, const GunScriptableObject& y) const {
    return AllGunsCatalog::Compare(x, y);
}

void GunHolder::OnCreate() {
    // The first holder stays for the whole process; later ones remove themselves.
    if (GetWorld().FindObjectsOfType<GunHolder>(true).size() < 2)
        GetWorld().DontDestroyOnLoad(GetGameObject());
    else
        GetWorld().Destroy(GetGameObject());
}

void GunHolder::OnStart() {
    AllGunsCatalog::GunList guns;
    for (const auto& gun : Guns) {
        // The catalogue is the process's one list of the shared gun assets; the rules flip their
        // options' equipped flags in place.
        if (gun)
            guns.push_back(std::const_pointer_cast<GunScriptableObject>(gun.asset));
    }
    AllGunsCatalog::Publish(std::move(guns));
}

}  // namespace QuarnSoftware::Dunmarch::Guns
