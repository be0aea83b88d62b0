/*
 * Gives a spawned poison cloud the damage per second of the boss that threw it, by copying the
 * value from the boss's own area damage component when the cloud is set up.
 */
#include "enemies/bosses/PoisonCloudSpawnedThrownObject.h"

#include "enemies/bosses/BaseBoss.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

void PoisonCloudSpawnedThrownObject::OnCreate() {
    SpawnedThrownObject::OnCreate();
    // An assigned component wins; the search is only the fallback.
    if (!ConstantAreaDamage)
        ConstantAreaDamage = GetGameObject().GetComponentInChildren<AI::ConstantAreaDamage>(true);
}

// The value is copied once, so later changes to the boss's area do not reach this cloud. For the
// Mummy it is the figure already scaled for difficulty. A cloud without an area component is left
// alone, without a warning.
void PoisonCloudSpawnedThrownObject::Setup(Bosses::BaseBoss& Boss) {
    AI::ConstantAreaDamage* cloud = ConstantAreaDamage.Get();
    if (!cloud)
        return;
    if (const AI::ConstantAreaDamage* own =
            Boss.GetGameObject().GetComponentInChildren<AI::ConstantAreaDamage>()) {
        cloud->DamagePerSecond = own->DamagePerSecond;
        return;
    }
    engine::Log::Warning(MISSING_DPS_WARNING + std::to_string(cloud->DamagePerSecond));
}

const engine::TypeInfo& PoisonCloudSpawnedThrownObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PoisonCloudSpawnedThrownObject, SpawnedThrownObject>(
            "PoisonCloudSpawnedThrownObject", [](auto& t) {
                t.Field("ConstantAreaDamage", &PoisonCloudSpawnedThrownObject::ConstantAreaDamage);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
