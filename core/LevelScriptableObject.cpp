/*
 * Ties each data member of a playable location to a string name, so that the engine's type system
 * can reach it by that name.
 */
#include "core/LevelScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Model {

const engine::TypeInfo& LevelScriptableObject::StaticType() {
    using L = LevelScriptableObject;
    // Made without a base, as the class derives from nothing; the static local is built once, on
    // the first call.
    static const engine::TypeInfo type = engine::TypeInfo::Make<L>("LevelScriptableObject", [](auto& t) {
        t.Field("LevelName", &L::LevelName)
            .Field("SceneName", &L::SceneName)
            .Field("FlavorText", &L::FlavorText)
            .Field("AutoUnlockable", &L::AutoUnlockable)
            .Field("UnlockLevel", &L::UnlockLevel)
            .Field("BossIcon", &L::BossIcon)
            .Field("BackgroundIcon", &L::BackgroundIcon)
            .Field("BossName", &L::BossName)
            .Field("AvailableModes", &L::AvailableModes);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model
