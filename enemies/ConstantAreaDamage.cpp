/*
 * Keeps a list of the attackables inside a trigger and damages them from a single endless routine.
 * Trigger events add and remove entries, while enabling and disabling the component start and stop
 * the routine.
 */
#include "enemies/ConstantAreaDamage.h"

#include <algorithm>

#include "core/GlobalGameVariables.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace QuarnSoftware::Dunmarch::AI {

void ConstantAreaDamage::OnEnabled() {
    // Entries from before the component was disabled are dropped; only new trigger entries fill
    // the list again.
    Attackables.clear();
    // One damage loop at a time: a loop left from before would deal a second pass a second.
    StopRoutine(m_DamageRoutine);
    m_DamageRoutine = StartRoutine(DealDamage());
}

void ConstantAreaDamage::OnDisabled() {
    StopRoutine(m_DamageRoutine);
}

void ConstantAreaDamage::OnTriggerEntered(engine::Collider& other) {
    if (auto* attackable = other.GetGameObject().GetComponent<Dunmarch::Attackable>())
        Attackables.emplace_back(attackable);
}

void ConstantAreaDamage::OnTriggerExited(engine::Collider& other) {
    auto* attackable = other.GetGameObject().GetComponent<Dunmarch::Attackable>();
    if (!attackable)
        return;
    // Removes one entry per exit. An attackable that entered through two colliders is listed
    // twice, takes damage twice a pass, and stays listed until both have left.
    auto found = std::find_if(Attackables.begin(), Attackables.end(),
                              [attackable](const auto& listed) { return listed.Get() == attackable; });
    if (found != Attackables.end())
        Attackables.erase(found);
}

engine::Routine ConstantAreaDamage::DealDamage() {
    while (true) {
        if (!Dunmarch::Utility::GlobalGameVariables::Instance().IsPaused) {
            // By index: a victim's damage handler may change the list.
            for (i = 0; i < static_cast<int>(Attackables.size()); ++i) {
                // The handle gives null for an attackable that no longer exists, and its entry is
                // skipped.
                if (Dunmarch::Attackable* attackable = Attackables[i].Get())
                    attackable->TakeDamage(DamagePerSecond);
            }
        }
        // The wait also runs during a pause, so damage resumes at the first pass after the pause,
        // up to a second later.
        co_await engine::wait::Seconds{1.0f};
    }
}

const engine::TypeInfo& ConstantAreaDamage::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ConstantAreaDamage, Dunmarch::Utility::Pausable>(
            "ConstantAreaDamage",
            [](auto& t) { t.Field("DamagePerSecond", &ConstantAreaDamage::DamagePerSecond); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
