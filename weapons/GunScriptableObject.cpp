/*
 * Makes the private copy a gun fires with, and reads, writes and compares configurations.
 * CreateInstanceFromBase copies the base and then runs the equipped options' and skin's modifiers
 * on the copy, so the base keeps its own stats. The one field table in StaticType drives FromJson,
 * ToString and Equals alike, so a new member takes part in all three once it is listed there,
 * unless Equals names it as an exception.
 */
#include "weapons/GunScriptableObject.h"

#include <typeinfo>

#include "core/Utils.h"
#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "weapons/SharedRecordCodec.h"

namespace QuarnSoftware::Dunmarch::Guns {

namespace {

void LogEmptyModifier(const std::string& gun, const std::string& owner) {
    engine::Log::Error("Modifier on " + gun + " for " + owner +
                       " for  has null values! Cannot apply this modifier! This is a configuration issue.");
}

}  // namespace

std::shared_ptr<GunScriptableObject> GunScriptableObject::CreateInstanceFromBase(
    const GunScriptableObject& Base, bool ApplyModifiers) {
    auto copy = std::make_shared<GunScriptableObject>(Base);
    // These three return to their defaults: a base with UnlockLevel 12 and AutoUnlock false gives
    // a copy with 1 and true. The copy has no skin from here on, which is why the skin step below
    // reads Base.SkinConfig.
    copy->UnlockLevel = 1;
    copy->AutoUnlock = true;
    copy->SkinConfig.reset();
    if (!ApplyModifiers)
        return copy;

    // Order matters, because each modifier works on the values left by those before it. Adding 2
    // to a Damage of 13 and then doubling gives 30; doubling first gives 28.
    for (const SlotModifierMap& slot : Base.CustomizationOptions) {
        if (auto option = slot.EquippedOption())
            copy->ApplyOptionModifiers(*option);
    }
    if (Base.SkinConfig) {
        std::string skin = Utility::Utils::GetEquippedGunSkin(Base.Name);
        // The loop does not stop at a match, so two entries with the same skin name would both be
        // applied. With no match the copy keeps just the option modifiers.
        for (const auto& config : Base.SkinConfig->SkinConfigs) {
            if (config.SkinName == skin)
                copy->ApplySkinModifiers(config);
        }
    }
    return copy;
}

// Changes this object in place and keeps no record of it, so a second call would apply the same
// modifiers again. Call it on a private copy, not on the shared configuration.
void GunScriptableObject::ApplyOptionModifiers(const Model::Guns::GunCustomizationOption& option) {
    for (const auto& modifier : option.Modifiers) {
        if (modifier) {
            modifier->Apply(*this);
        } else {
            LogEmptyModifier(Name, option.Name);
        }
    }
}

void GunScriptableObject::ApplySkinModifiers(const SkinConfigScriptableObject::SkinConfig& skin) {
    for (const auto& modifier : skin.Modifiers) {
        if (modifier) {
            modifier->Apply(*this);
        } else {
            LogEmptyModifier(Name, "skin " + skin.SkinName);
        }
    }
}

std::shared_ptr<GunScriptableObject> GunScriptableObject::FromJson(const nlohmann::json& json,
                                                                   const std::string& source) {
    auto gun = std::make_shared<GunScriptableObject>();
    engine::ReadContext context(source);
    // Read fills the object in place and may fail halfway, so on failure the partly filled object
    // is dropped instead of returned.
    if (!StaticType().Read(gun.get(), json, context))
        return nullptr;
    return gun;
}

bool GunScriptableObject::Equals(const GunScriptableObject& other) const {
    if (typeid(*this) != typeid(other))
        return false;
    bool equal = true;
    auto& type = StaticType();
    // The cast is there just to satisfy ForEachField's parameter; the callback reads the fields
    // and assigns none of them.
    type.ForEachField(const_cast<GunScriptableObject*>(this), [&](const engine::FieldRef& field) {
        // The skipped fields include those CreateInstanceFromBase resets, so a plain configuration
        // and its copy made without modifiers still compare equal. The names are matched as
        // strings and must follow any renaming in StaticType.
        if (field.Name() == "UnlockLevel" || field.Name() == "AutoUnlock" ||
            field.Name() == "CustomizationOptions" || field.Name() == "SkinConfig" ||
            field.Name() == "TrailConfig") {
            return;
        }
        // After the first difference the result stays false and the value comparison is
        // short-circuited, though the walk still visits the remaining fields.
        equal = equal && field.Get() == type.Find(&other, field.Name()).Get();
    });
    return equal;
}

std::string GunScriptableObject::ToString() const {
    engine::WriteContext context;
    // Compact JSON on one line; dump throws if a string field is not valid UTF-8.
    return StaticType().Write(this, context).dump();
}

const engine::TypeInfo& GunScriptableObject::StaticType() {
    using G = GunScriptableObject;
    // These strings are the JSON keys and also the names a modifier gives in Attribute. Renaming
    // one breaks the data that refers to it, even when the member keeps its name.
    static const engine::TypeInfo type = engine::TypeInfo::Make<G>("GunScriptableObject", [](auto& t) {
        t.Field("Name", &G::Name)
            .Field("ForwardOffsets", &G::ForwardOffsets)
            .Field("ExplodeBulletsOnContact", &G::ExplodeBulletsOnContact)
            .Field("UseBurstFire", &G::UseBurstFire)
            .Field("UseSplinterShot", &G::UseSplinterShot)
            .Field("UseVariableDamage", &G::UseVariableDamage)
            .Field("BurnEnemies", &G::BurnEnemies)
            .Field("SlowAmmo", &G::SlowAmmo)
            .Field("EnemiesExplodeOnDeath", &G::EnemiesExplodeOnDeath)
            .Field("BurnDuration", &G::BurnDuration)
            .Field("BurnDamagePerTick", &G::BurnDamagePerTick)
            .Field("BurnTicksPerSecond", &G::BurnTicksPerSecond)
            .Field("TargetsToPierce", &G::TargetsToPierce)
            .Field("MaxDamageTime", &G::MaxDamageTime)
            .Field("Damage", &G::Damage)
            .Field("BossDamageMultiplier", &G::BossDamageMultiplier)
            .Field("FireRate", &G::FireRate)
            .Field("SplinterTargets", &G::SplinterTargets)
            .Field("MinDamage", &G::MinDamage)
            .Field("ExplosionDamageMultiplier", &G::ExplosionDamageMultiplier)
            .Field("ExplosionRadius", &G::ExplosionRadius)
            .Field("NumberOfBullets", &G::NumberOfBullets)
            .Field("DamageFloor", &G::DamageFloor)
            .Field("DamageCeiling", &G::DamageCeiling)
            .Field("BulletScale", &G::BulletScale)
            .Field("BurstFireShots", &G::BurstFireShots)
            .Field("HeadshotChance", &G::HeadshotChance)
            .Field("HeadshotDamageMultiplier", &G::HeadshotDamageMultiplier)
            .Field("BulletSpeed", &G::BulletSpeed)
            .Field("MinTimeAliveToExplode", &G::MinTimeAliveToExplode)
            .Field("SlowAmount", &G::SlowAmount)
            .Field("BulletWeight", &G::BulletWeight)
            .Field("AutoDestroyTime", &G::AutoDestroyTime)
            .Field("UnlockLevel", &G::UnlockLevel)
            .Field("AutoUnlock", &G::AutoUnlock)
            .Field("CustomizationOptions", &G::CustomizationOptions)
            .Field("SkinConfig", &G::SkinConfig)
            .Field("TrailConfig", &G::TrailConfig);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Guns
