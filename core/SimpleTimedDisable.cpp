/*
 * Keeps one countdown per enable: OnEnabled calls Reset, which schedules Disable after DisableTime
 * seconds. Disable is virtual, so an override also runs when the timer fires.
 */
#include "core/SimpleTimedDisable.h"

#include "core/Constants.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& SimpleTimedDisable::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SimpleTimedDisable, engine::Component>(
        "SimpleTimedDisable", [](auto& t) {
            t.Field("DisableTime", &SimpleTimedDisable::DisableTime)
                .Method("Disable", &SimpleTimedDisable::Disable)
                .Method("Reset", &SimpleTimedDisable::Reset);
        });
    return type;
}

void SimpleTimedDisable::OnEnabled() {
    Reset();
}

void SimpleTimedDisable::Disable() {
    GetGameObject().SetActive(false);
}

void SimpleTimedDisable::Reset() {
    // Without this, a Reset 4 s into a 10 s wait would leave the old call to fire 6 s later.
    CancelInvoke();
    Invoke(Constants::DISABLE, DisableTime, [this] { Disable(); });
}

}  // namespace QuarnSoftware::Dunmarch::Utility
