#pragma once
// What a Skeleton is: the enemy configuration plus the timings of its bone throw and summoning and how many
// skeletons it summons.

#include <memory>

#include "enemies/EnemyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class SkeletonScriptableObject : public EnemyScriptableObject {
public:
    // Seconds between bone throws and between summonings.
    float ThrowDelay = 12;
    float SpawnSkeletonsDelay = 20;
    int SpawnSkeletonCount = 3;

    // A copy of the base fields and of the three fields above.
    std::shared_ptr<SkeletonScriptableObject> Create() const;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
