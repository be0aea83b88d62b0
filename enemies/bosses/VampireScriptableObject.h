#pragma once
// What a Vampire is: the enemy configuration plus its jump and bite damages, combo durations and the timings
// of its jump and enrage.

#include <memory>

#include "enemies/EnemyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class VampireScriptableObject : public EnemyScriptableObject {
public:
    // Landing damage of the jump; the same on every round and difficulty.
    int JumpAttackDamage = 20;
    int BiteDamage = 15;
    // Seconds; the attack interval during a combo and a full combo.
    float ComboAttackSpeed = 1.66f;
    float FullComboAttackSpeed = 2.66f;
    // Seconds between jumps, between enrages, and how long an enrage lasts.
    float JumpCooldown = 10;
    float EnrageCooldown = 20;
    float EnrageDuration = 10;

    // A copy of the base fields and of the seven fields above.
    std::shared_ptr<VampireScriptableObject> Create() const;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
