#include "enemies/SlowableArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
// The player's slow target sits on its root while the collider that meets the area is on a child:
// the collider's own object first, then its rigid body's, then up the parents.
Dunmarch::Slowable* SlowableOf(engine::Collider& collider) {
    if (auto* own = collider.GetGameObject().GetComponent<Dunmarch::Slowable>())
        return own;
    if (const engine::Rigidbody* body = collider.AttachedRigidbody()) {
        if (auto* onBody = body->GetGameObject().GetComponent<Dunmarch::Slowable>())
            return onBody;
    }
    return collider.GetGameObject().GetComponentInParent<Dunmarch::Slowable>();
}
}  // namespace

bool SlowableArea::IsListed(const Dunmarch::Slowable& slowable) const {
    return std::any_of(Slowables.begin(), Slowables.end(),
                       [&slowable](const auto& listed) { return listed.Get() == &slowable; });
}

void SlowableArea::OnTriggerEntered(engine::Collider& other) {
    if (!Enabled())
        return;
    Dunmarch::Slowable* slowable = SlowableOf(other);
    if (!slowable)
        return;
    if (!IsListed(*slowable))
        Slowables.emplace_back(slowable);
    slowable->GetSlowed(SlowAmount, false);
}

void SlowableArea::OnTriggerStaying(engine::Collider& other) {
    if (!Enabled())
        return;
    if (Dunmarch::Slowable* slowable = SlowableOf(other))
        slowable->GetSlowed(SlowAmount, false);
}

void SlowableArea::OnTriggerExited(engine::Collider& other) {
    Dunmarch::Slowable* slowable = SlowableOf(other);
    if (!slowable)
        return;
    auto found = std::find_if(Slowables.begin(), Slowables.end(),
                              [slowable](const auto& listed) { return listed.Get() == slowable; });
    if (found != Slowables.end())
        Slowables.erase(found);
    slowable->RegainSpeed();
}

void SlowableArea::OnDisabled() {
    // The list stays: the same slowables are released again if the area goes off once more.
    for (const auto& listed : std::vector(Slowables)) {
        if (Dunmarch::Slowable* slowable = listed.Get())
            slowable->RegainSpeed();
    }
}

const engine::TypeInfo& SlowableArea::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SlowableArea, engine::Component>(
        "SlowableArea", [](auto& t) { t.Field("SlowAmount", &SlowableArea::SlowAmount); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
