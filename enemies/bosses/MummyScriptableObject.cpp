/*
 * Duplicates a Mummy's configuration and registers its fields by name. Copies matter because
 * Mummy::UpdateStatsFromDifficulty scales the object it is handed in place: scaling a copy leaves
 * the source's numbers intact for the next Mummy.
 */
#include "enemies/bosses/MummyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

// CopyBaseValues fills the inherited part of a new object and the lines below fill the Mummy's
// own. A field added to the class must be added here as well; otherwise the copy silently keeps
// the class default instead of the configured value.
std::shared_ptr<MummyScriptableObject> MummyScriptableObject::Create() const {
    auto copy = CopyBaseValues(std::make_shared<MummyScriptableObject>());
    copy->NormalAttackDamage = NormalAttackDamage;
    copy->TopDownAttackDamage = TopDownAttackDamage;
    copy->ComboAttackSpeed = ComboAttackSpeed;
    copy->FullComboAttackSpeed = FullComboAttackSpeed;
    copy->BandageMovementReductionMultiplier = BandageMovementReductionMultiplier;
    copy->ObjectsToThrow = ObjectsToThrow;
    copy->DamageAuraDPS = DamageAuraDPS;
    copy->ThrowDelay = ThrowDelay;
    copy->SandstormDelay = SandstormDelay;
    copy->SandstormDuration = SandstormDuration;
    return copy;
}

// A new field also needs an entry here to be reachable by name. The list is separate from the one
// in Create, so the two have to be kept in step.
const engine::TypeInfo& MummyScriptableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<MummyScriptableObject, EnemyScriptableObject>(
            "MummyScriptableObject", [](auto& t) {
                t.Field("NormalAttackDamage", &MummyScriptableObject::NormalAttackDamage);
                t.Field("TopDownAttackDamage", &MummyScriptableObject::TopDownAttackDamage);
                t.Field("ComboAttackSpeed", &MummyScriptableObject::ComboAttackSpeed);
                t.Field("FullComboAttackSpeed", &MummyScriptableObject::FullComboAttackSpeed);
                t.Field("BandageMovementReductionMultiplier",
                        &MummyScriptableObject::BandageMovementReductionMultiplier);
                t.Field("ObjectsToThrow", &MummyScriptableObject::ObjectsToThrow);
                t.Field("DamageAuraDPS", &MummyScriptableObject::DamageAuraDPS);
                t.Field("ThrowDelay", &MummyScriptableObject::ThrowDelay);
                t.Field("SandstormDelay", &MummyScriptableObject::SandstormDelay);
                t.Field("SandstormDuration", &MummyScriptableObject::SandstormDuration);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
