#pragma once
// What a Ghoul is: the enemy configuration plus its cloud, attack damages, combo durations and the timings of
// its throw and charge. The boss spawner clones it with Create and the Ghoul scales the clone again at its
// set-up (Ghoul::UpdateStatsFromDifficulty).

#include <memory>

#include "enemies/EnemyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class GhoulScriptableObject : public EnemyScriptableObject {
public:
    // Damage per second of the cloud around the Ghoul.
    int DamageCloudBaseDPS = 3;
    int NormalAttackDamage = 7;
    int BiteDamage = 10;
    // Seconds; the attack interval during a combo and a full combo.
    float ComboAttackSpeed = 1.66f;
    float FullComboAttackSpeed = 2.66f;
    int ObjectsToThrow = 3;
    // Seconds between throws and between charges.
    float ThrowDelay = 10;
    float ChargeDelay = 20;
    // Not read: the difficulty decides whether the Ghoul charges.
    bool UseCharge = false;

    // A copy of the base fields and of the eight fields above UseCharge.
    std::shared_ptr<GhoulScriptableObject> Create() const;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
