#include "enemies/bosses/ThrowObjectInRadius.h"

#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossPools.h"
#include "enemies/bosses/ThrowableObject.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

void ThrowObjectInRadius::OnCreate() {
    if (!Boss)
        Boss = GetGameObject().GetComponentInParent<BaseBoss>();
    Pool = GetOrCreateTemplatePool(GetWorld(), ThrowPrefab, POOL_SIZE, Name());
}

void ThrowObjectInRadius::ThrowObject(const engine::Vec3& Direction, float Force) {
    engine::ObjectPool* pool = Pool.Get();
    if (!pool)
        return;
    engine::GameObject* thrown =
        pool->NextFree(GetTransform().Position() + engine::math::kUp, engine::math::kIdentity);
    ThrowableObject* throwable = thrown ? thrown->GetComponent<ThrowableObject>() : nullptr;
    if (!throwable)
        return;
    throwable->Boss = Boss;
    throwable->Throw(Direction, Force);
}

const engine::TypeInfo& ThrowObjectInRadius::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ThrowObjectInRadius, engine::Component>(
            "ThrowObjectInRadius", [](auto& t) {
                t.Field("Boss", &ThrowObjectInRadius::Boss);
                t.Field("ThrowPrefab", &ThrowObjectInRadius::ThrowPrefab);
                t.Field("ThrowDelay", &ThrowObjectInRadius::ThrowDelay);
                t.Field("NumberToThrow", &ThrowObjectInRadius::NumberToThrow);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
