/*
 * Adapts a boss's skills to difficulty and level on top of the scaling its base class does, and
 * registers the boss types with their fields. The base runs first, then one multiplier set is
 * looked up and applied to each skill that the current difficulty allows.
 */
#include "enemies/BossScriptableObject.h"

#include "core/DifficultyMultiplier.h"
#include "core/GlobalGameVariables.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void BossScriptableObject::UpdateStatsFromDifficulty(
    const Model::DifficultyMultiplier& BaseDifficultyMultiplier, int Level) {
    EnemyScriptableObject::UpdateStatsFromDifficulty(BaseDifficultyMultiplier, Level);
    const auto m = MultiplierForLevel(BaseDifficultyMultiplier, Level);
    // With no multipliers for this level the skills keep their values, though the base class has
    // already had its turn.
    if (!m)
        return;
    const auto difficulty = static_cast<int>(Dunmarch::Utility::GlobalGameVariables::Instance().Difficulty);
    for (Skill& skill : Skills) {
        // The comparison relies on the numeric order of the difficulties. A skill whose minimum
        // lies above the current one isn't scaled.
        if (static_cast<int>(skill.MinimumDifficulty) > difficulty)
            continue;
        // The results overwrite the inputs, so a second call on the same object scales already
        // scaled values. Call it once per fresh copy.
        skill.Damage = ScaleUp(skill.Damage, m->DamageMultiplier);
        skill.Cooldown = ScaleDurationDown(skill.Cooldown, m->CooldownMultiplier);
    }
}

const engine::TypeInfo& BossScriptableObject::Skill::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<Skill>("BossScriptableObject.Skill", [](auto& t) {
            t.Field("Name", &Skill::Name);
            t.Field("MinimumDifficulty", &Skill::MinimumDifficulty);
            t.Field("Damage", &Skill::Damage);
            t.Field("Cooldown", &Skill::Cooldown);
            t.Field("Count", &Skill::Count);
            t.Field("SlowAmount", &Skill::SlowAmount);
        });
    return type;
}

const engine::TypeInfo& BossScriptableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<BossScriptableObject, EnemyScriptableObject>(
            "BossScriptableObject", [](auto& t) { t.Field("Skills", &BossScriptableObject::Skills); });
    // Only Skills is registered here; the other fields come from the base type named in
    // MakeDerived.
    return type;
}

const engine::TypeInfo& WeightedAttackType::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<WeightedAttackType>("WeightedAttackType", [](auto& t) {
            t.Field("AttackType", &WeightedAttackType::AttackType);
            t.Field("Weight", &WeightedAttackType::Weight);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
