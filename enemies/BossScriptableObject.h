#pragma once
// The boss configuration base with a list of skills, and the boss attack records of the
// configurations. Skills are scaled only from the difficulty they are used at upwards.

#include <string>
#include <vector>

#include "core/Difficulty.h"
#include "enemies/EnemyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class BossScriptableObject : public EnemyScriptableObject {
public:
    class Skill {
    public:
        std::string Name;
        // Lowest difficulty at which the skill is used.
        Model::Difficulty MinimumDifficulty = Model::Difficulty::Classic;
        int Damage = 7;
        // Seconds.
        float Cooldown = 10;
        int Count = 1;
        float SlowAmount = 0;

        // All six fields equal.
        bool operator==(const Skill& other) const = default;

        static const engine::TypeInfo& StaticType();
    };

    BossScriptableObject() = default;

    std::vector<Skill> Skills;

    // The base scaling, then Damage and Cooldown of every skill allowed at the current difficulty
    // (GlobalGameVariables::Difficulty).
    void UpdateStatsFromDifficulty(const Model::DifficultyMultiplier& BaseDifficultyMultiplier,
                                   int Level) override;

    static const engine::TypeInfo& StaticType();
};

enum class AttackType { Attack = 0, Attack2 = 1, Combo = 2, FullCombo = 3 };

// Designer record; no operation reads it.
struct WeightedAttackType {
    AI::Bosses::AttackType AttackType = AttackType::Attack;
    float Weight = 0;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
