#pragma once
// What a Mummy is: the enemy configuration plus its attack damages, combo durations, the slow of its hits,
// its aura and the timings of its throw and sandstorm.

#include <memory>

#include "enemies/EnemyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class MummyScriptableObject : public EnemyScriptableObject {
public:
    int NormalAttackDamage = 7;
    int TopDownAttackDamage = 10;
    // Seconds; the attack interval during a combo and a full combo.
    float ComboAttackSpeed = 1.66f;
    float FullComboAttackSpeed = 2.66f;
    // Fraction of the player's speed that a hit takes away.
    float BandageMovementReductionMultiplier = 0.15f;
    int ObjectsToThrow = 2;
    // Damage per second of the aura around the Mummy.
    int DamageAuraDPS = 10;
    // Seconds between throws, between sandstorms, and how long one lasts.
    float ThrowDelay = 10;
    float SandstormDelay = 30;
    float SandstormDuration = 10;

    // A copy of the base fields and of the ten fields above.
    std::shared_ptr<MummyScriptableObject> Create() const;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
