/*
 * Decides whether an object should be moved, from the device type or from a stored boolean
 * preference. Both concrete conditions answer through ShouldReparent, which callers reach through
 * the ReparentCondition base. Nothing is cached, so each call reads its source again.
 */
#include "core/ReparentConditions.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Utility {

const engine::TypeInfo& ReparentCondition::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<ReparentCondition, engine::Component>(
        "ReparentCondition", [](auto&) {});
    return type;
}

const engine::TypeInfo& PlatformReparentCondition::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlatformReparentCondition, ReparentCondition>(
            "PlatformReparentCondition",
            [](auto& t) { t.Field("Platforms", &PlatformReparentCondition::Platforms); });
    return type;
}

bool PlatformReparentCondition::ShouldReparent() {
    // The device type comes from the engine's Application and is a different enum from the one
    // PlatformServices holds.
    const engine::DeviceType device = engine::Application::Of(GetWorld()).GetDeviceType();
    // An empty Platforms list matches no device and gives false.
    return std::find(Platforms.begin(), Platforms.end(), device) != Platforms.end();
}

const engine::TypeInfo& PlayerPrefsReparentCondition::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerPrefsReparentCondition, ReparentCondition>(
            "PlayerPrefsReparentCondition", [](auto& t) {
                t.Field("Key", &PlayerPrefsReparentCondition::Key)
                    .Field("Negate", &PlayerPrefsReparentCondition::Negate)
                    .Field("DefaultValue", &PlayerPrefsReparentCondition::DefaultValue);
            });
    return type;
}

bool PlayerPrefsReparentCondition::ShouldReparentFromPrefs() const {
    return Dunmarch::Utility::Utils::GetPreferenceBool(Key, DefaultValue);
}

bool PlayerPrefsReparentCondition::ShouldReparent() {
    // Inequality acts as an exclusive or, and it inverts the default too: an absent key with
    // DefaultValue false and Negate true gives true.
    return ShouldReparentFromPrefs() != Negate;
}

}  // namespace QuarnSoftware::Utility
