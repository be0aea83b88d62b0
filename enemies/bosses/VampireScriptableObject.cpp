#include "enemies/bosses/VampireScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

std::shared_ptr<VampireScriptableObject> VampireScriptableObject::Create() const {
    auto copy = CopyBaseValues(std::make_shared<VampireScriptableObject>());
    copy->JumpAttackDamage = JumpAttackDamage;
    copy->BiteDamage = BiteDamage;
    copy->ComboAttackSpeed = ComboAttackSpeed;
    copy->FullComboAttackSpeed = FullComboAttackSpeed;
    copy->JumpCooldown = JumpCooldown;
    copy->EnrageCooldown = EnrageCooldown;
    copy->EnrageDuration = EnrageDuration;
    return copy;
}

const engine::TypeInfo& VampireScriptableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<VampireScriptableObject, EnemyScriptableObject>(
            "VampireScriptableObject", [](auto& t) {
                t.Field("JumpAttackDamage", &VampireScriptableObject::JumpAttackDamage);
                t.Field("BiteDamage", &VampireScriptableObject::BiteDamage);
                t.Field("ComboAttackSpeed", &VampireScriptableObject::ComboAttackSpeed);
                t.Field("FullComboAttackSpeed", &VampireScriptableObject::FullComboAttackSpeed);
                t.Field("JumpCooldown", &VampireScriptableObject::JumpCooldown);
                t.Field("EnrageCooldown", &VampireScriptableObject::EnrageCooldown);
                t.Field("EnrageDuration", &VampireScriptableObject::EnrageDuration);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
