/*
 * Small helpers for boss kinds: throwing volleys, switching parts, reading victims and targets,
 * and computing leaps. They keep no state, and the pointer parameters may be null.
 */
#include "enemies/bosses/BossKindParts.h"

#include "core/Utils.h"
#include "enemies/AttackRadius.h"
#include "enemies/Enemy.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/ThrowObjectInRadius.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void ThrowVolley(Throwables::ThrowObjectInRadius* thrower, int count, const engine::Vec3& direction,
                 const engine::Vec2& xRandomness, const engine::Vec2& zRandomness, float force) {
    if (!thrower)
        return;
    for (int i = 0; i < count; ++i) {
        // Drawn anew for each throw; the height of the direction stays unchanged.
        const engine::Vec3 spread{Dunmarch::Utility::Utils::GetRandomFloatBetweenBounds(xRandomness), 0,
                                  Dunmarch::Utility::Utils::GetRandomFloatBetweenBounds(zRandomness)};
        thrower->ThrowObject(direction + spread, force);
    }
}

void SetPartActive(const engine::Component& boss, engine::Component* part, bool active) {
    if (!part)
        return;
    // Deactivating the boss's own object would switch off the whole boss, so a part on it is only
    // disabled as a component.
    if (&part->GetGameObject() == &boss.GetGameObject())
        part->SetEnabled(active);
    else
        part->GetGameObject().SetActive(active);
}

Dunmarch::Attackable* VictimOf(const AI::AttackRadius* radius) {
    return radius ? radius->AttackableObject.Get() : nullptr;
}

engine::GameObject* ChasedTarget(const AI::Enemy& enemy) {
    const AI::NavMeshAgentFollowTarget* chaser = enemy.FollowTarget.Get();
    return chaser ? chaser->FollowTarget.Get() : nullptr;
}

engine::Vec3 LeapLandingPoint(const engine::Vec3& start, const engine::Vec3& target, float baseOffset) {
    // Lands one unit short of the target, on the start's side. From (0, 0, 0) to (10, 0, 0) with
    // baseOffset 0.5 this gives (9, 0.5, 0).
    return target + engine::math::kUp * baseOffset + engine::math::Normalize(start - target);
}

float AdvanceLeap(float course, float deltaTime, float duration) {
    // With duration 2, a 0.5 s frame adds 0.25. The result can pass 1; a duration of zero or less
    // finishes the leap at once.
    return duration > 0 ? course + deltaTime / duration : 1.0f;
}

std::string FormatPosition(const engine::Vec3& position) {
    return engine::Format("({0:F2}, {1:F2}, {2:F2})", position.x, position.y, position.z);
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
