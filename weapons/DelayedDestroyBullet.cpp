/*
 * Splits the end of a bullet's flight in two: DestroyMe stops and hides the bullet, and Disable
 * deactivates the object after DestroyDelay. IsDestroying links the two stages by suspending hit
 * checks in between. Spawn undoes the hiding before the base launch and sets up the trail after
 * it.
 */
#include "weapons/DelayedDestroyBullet.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& DelayedDestroyBullet::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<DelayedDestroyBullet, Bullet>("DelayedDestroyBullet", [](auto& t) {
            t.Field("Renderer", &DelayedDestroyBullet::Renderer)
                .Field("Trail", &DelayedDestroyBullet::Trail)
                .Field("DestroyDelay", &DelayedDestroyBullet::DestroyDelay);
        });
    return type;
}

void DelayedDestroyBullet::Spawn() {
    // Cleared before the base launch, since that may itself call DestroyMe and set the flag again.
    IsDestroying = false;
    // The search runs only while the handle is empty, so a renderer assigned in the data or found
    // on an earlier launch is reused.
    if (!Renderer) {
        // The model's renderer, not the trail (which is a renderer too).
        std::vector<engine::Renderer*> renderers;
        GetGameObject().GetComponentsInChildren(renderers, true);
        for (engine::Renderer* candidate : renderers) {
            if (!dynamic_cast<engine::TrailRenderer*>(candidate)) {
                Renderer = candidate;
                break;
            }
        }
    }
    if (!Trail)
        Trail = GetGameObject().GetComponentInChildren<engine::TrailRenderer>(true);
    if (Renderer)
        Renderer->SetEnabled(true);
    Bullet::Spawn();
    SetupTrail();
}

void DelayedDestroyBullet::SetupTrail() {
    engine::TrailRenderer* trail = Trail.Get();
    if (!trail)
        return;
    trail->SetEnabled(true);
    // Removes points left from the pooled object's last flight, which would otherwise join the old
    // path to the new position.
    trail->Clear();
    const GunTrailConfig* look = ParentConfiguration ? ParentConfiguration->TrailConfig.get() : nullptr;
    if (!look)
        return;
    trail->MinVertexDistance = look->MinVertexDistance;
    // Keys are appended below, so the old ones must go first or they would pile up with each
    // launch.
    trail->ColorGradient.Keys.clear();
    for (const GunTrailConfig::ColorKey& key : look->Color) {
        engine::GradientKey gradientKey;
        gradientKey.Time = key.time;
        gradientKey.Color = engine::Color(key.color.r, key.color.g, key.color.b, key.color.a);
        trail->ColorGradient.Keys.push_back(gradientKey);
    }
    trail->WidthCurve.clear();
    for (const auto& key : look->WidthCurve.keys)
        trail->WidthCurve.emplace_back(key.time, key.value);
    trail->Time = look->Duration;
}

void DelayedDestroyBullet::OnPhysicsStep() {
    // The object is still active during the delay; without this test a stopped bullet could go on
    // hitting things.
    if (!IsDestroying)
        Bullet::OnPhysicsStep();
}

void DelayedDestroyBullet::DestroyMe() {
    IsDestroying = true;
    if (Renderer)
        Renderer->SetEnabled(false);
    if (Trail)
        Trail->SetEnabled(false);
    if (engine::Rigidbody* body = Rigidbody.Get())
        body->SetVelocity(engine::Vec3(0));
    // The object must stay active until this timer fires. A relaunch cancels it through
    // CancelInvoke in Bullet::Spawn.
    Invoke("Disable", DestroyDelay, [this] { Disable(); });
}

void DelayedDestroyBullet::Disable() {
    GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Guns
