/*
 * Copies a Ghoul configuration field by field and describes its fields to the type system. The two
 * lists are kept by hand, so a new field has to be added to both if it is to be described and to
 * survive the copy.
 */
#include "enemies/bosses/GhoulScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

std::shared_ptr<GhoulScriptableObject> GhoulScriptableObject::Create() const {
    // The base class fills its own share into the fresh object; the Ghoul's fields follow below.
    auto copy = CopyBaseValues(std::make_shared<GhoulScriptableObject>());
    copy->DamageCloudBaseDPS = DamageCloudBaseDPS;
    copy->NormalAttackDamage = NormalAttackDamage;
    copy->BiteDamage = BiteDamage;
    copy->ComboAttackSpeed = ComboAttackSpeed;
    copy->FullComboAttackSpeed = FullComboAttackSpeed;
    copy->ObjectsToThrow = ObjectsToThrow;
    copy->ThrowDelay = ThrowDelay;
    copy->ChargeDelay = ChargeDelay;
    return copy;
}

const engine::TypeInfo& GhoulScriptableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GhoulScriptableObject, EnemyScriptableObject>(
            "GhoulScriptableObject", [](auto& t) {
                t.Field("DamageCloudBaseDPS", &GhoulScriptableObject::DamageCloudBaseDPS);
                t.Field("NormalAttackDamage", &GhoulScriptableObject::NormalAttackDamage);
                t.Field("BiteDamage", &GhoulScriptableObject::BiteDamage);
                t.Field("ComboAttackSpeed", &GhoulScriptableObject::ComboAttackSpeed);
                t.Field("FullComboAttackSpeed", &GhoulScriptableObject::FullComboAttackSpeed);
                t.Field("ObjectsToThrow", &GhoulScriptableObject::ObjectsToThrow);
                t.Field("ThrowDelay", &GhoulScriptableObject::ThrowDelay);
                t.Field("ChargeDelay", &GhoulScriptableObject::ChargeDelay);
                // Described here but not copied by Create, so a copy has the default false
                // whatever its source holds.
                t.Field("UseCharge", &GhoulScriptableObject::UseCharge);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
