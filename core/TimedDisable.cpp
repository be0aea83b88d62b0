/*
 * Counts down from each enable, then Disable moves the object under its pool and deactivates it.
 * The return to the pool happens in OnDisabled, so a deactivation from elsewhere returns the
 * object too.
 */
#include "core/TimedDisable.h"

#include "core/Constants.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::ObjectPools {

const engine::TypeInfo& TimedDisable::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TimedDisable, PoolableObject>("TimedDisable", [](auto& t) {
            t.Field("DisableTime", &TimedDisable::DisableTime).Method("Disable", &TimedDisable::Disable);
        });
    return type;
}

void TimedDisable::OnEnabled() {
    CancelInvoke();
    Invoke(Utility::Constants::DISABLE, DisableTime, [this] { Disable(); });
}

void TimedDisable::Disable() {
    CancelInvoke();
    if (engine::ObjectPool* pool = FindParentPool())
        GetTransform().SetParent(&pool->GetTransform(), false);
    GetGameObject().SetActive(false);
}

void TimedDisable::OnDisabled() {
    // An object being destroyed must not go back to the pool, which could hand it out again.
    if (IsBeingDestroyed())
        return;
    // Disable may not have run before this, so the pool is looked up here as well.
    FindParentPool();
    ReturnToParentPool();
}

}  // namespace QuarnSoftware::Dunmarch::ObjectPools
