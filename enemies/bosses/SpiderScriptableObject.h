#pragma once
// What a Spider is: the enemy configuration plus its skills, used by position: 0 eggs (Count), 1 jump
// (Cooldown, landing Damage), 2 web (Cooldown, Damage per second, SlowAmount). A Spider needs all three.

#include <memory>
#include <vector>

#include "enemies/BossScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class SpiderScriptableObject : public EnemyScriptableObject {
public:
    static constexpr int EGG_SKILL = 0;
    static constexpr int JUMP_SKILL = 1;
    static constexpr int WEB_SKILL = 2;
    static constexpr int SKILL_COUNT = 3;

    std::vector<BossScriptableObject::Skill> Skills;

    // A copy of the base fields with a new list of the same skills.
    std::shared_ptr<SpiderScriptableObject> Create() const;

    // Scales like a boss configuration: the base scaling, then the skills allowed at the current difficulty.
    // The boss spawn never calls it; the Spider uses its skills as the asset has them.
    void UpdateStatsFromDifficulty(const Model::DifficultyMultiplier& BaseDifficultyMultiplier,
                                   int Level) override;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
