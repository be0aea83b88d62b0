/*
 * Builds a starter skin set for a gun and describes skins and skin sets to the field tables,
 * through which they are read and written by name.
 */
#include "weapons/SkinConfigScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns {

// The skins of this object are not copied and it stays unchanged; the new set shares nothing with
// it.
std::shared_ptr<SkinConfigScriptableObject> SkinConfigScriptableObject::Create() const {
    auto created = std::make_shared<SkinConfigScriptableObject>();
    created->GunName = GunName;
    SkinConfig standard;
    standard.SkinName = "Standard";
    standard.IsAutoUnlockable = true;
    // Description, Modifiers and SkinIcon stay empty and Tier stays LOW, so this skin changes none
    // of the gun's values.
    standard.UnlockLevel = 0;
    created->SkinConfigs.push_back(std::move(standard));
    return created;
}

const engine::TypeInfo& SkinConfigScriptableObject::SkinConfig::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<SkinConfig>("SkinConfig", [](auto& t) {
        // These strings are the keys in stored data; renaming one cuts it off from existing
        // records.
        t.Field("SkinName", &SkinConfig::SkinName)
            .Field("Description", &SkinConfig::Description)
            .Field("IsAutoUnlockable", &SkinConfig::IsAutoUnlockable)
            .Field("UnlockLevel", &SkinConfig::UnlockLevel)
            .Field("Modifiers", &SkinConfig::Modifiers)
            .Field("SkinIcon", &SkinConfig::SkinIcon)
            .Field("Tier", &SkinConfig::Tier);
    });
    return type;
}

const engine::TypeInfo& SkinConfigScriptableObject::StaticType() {
    using S = SkinConfigScriptableObject;
    static const engine::TypeInfo type = engine::TypeInfo::Make<S>("SkinConfigScriptableObject", [](auto& t) {
        t.Field("GunName", &S::GunName).Field("SkinConfigs", &S::SkinConfigs);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Guns
