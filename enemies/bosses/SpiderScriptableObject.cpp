/*
 * Copies a Spider configuration and scales its stats and skills. Scaling overwrites the object's
 * own values, so a second call scales the already scaled skills again.
 */
#include "enemies/bosses/SpiderScriptableObject.h"

#include "core/DifficultyMultiplier.h"
#include "core/GlobalGameVariables.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

std::shared_ptr<SpiderScriptableObject> SpiderScriptableObject::Create() const {
    auto copy = CopyBaseValues(std::make_shared<SpiderScriptableObject>());
    // The vector is copied by value, so scaling the copy's skills leaves this object's list as it
    // was.
    copy->Skills = Skills;
    return copy;
}

void SpiderScriptableObject::UpdateStatsFromDifficulty(
    const Model::DifficultyMultiplier& BaseDifficultyMultiplier, int Level) {
    EnemyScriptableObject::UpdateStatsFromDifficulty(BaseDifficultyMultiplier, Level);
    const auto m = MultiplierForLevel(BaseDifficultyMultiplier, Level);
    // With no multiplier for this level the skills keep their values, although the base scaling
    // has already been called.
    if (!m)
        return;
    const auto difficulty = Dunmarch::Utility::GlobalGameVariables::Instance().Difficulty;
    for (BossScriptableObject::Skill& skill : Skills) {
        // Compares numeric values: at difficulty 2 a skill with minimum 3 is skipped, while one
        // with minimum 2 is scaled.
        if (static_cast<int>(skill.MinimumDifficulty) > static_cast<int>(difficulty))
            continue;
        skill.Damage = ScaleUp(skill.Damage, m->DamageMultiplier);
        skill.Cooldown = ScaleDurationDown(skill.Cooldown, m->CooldownMultiplier);
    }
}

const engine::TypeInfo& SpiderScriptableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SpiderScriptableObject, EnemyScriptableObject>(
            "SpiderScriptableObject", [](auto& t) { t.Field("Skills", &SpiderScriptableObject::Skills); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
