#pragma once
// Small pieces the five boss kinds share: switching a part of the boss on and off, the victims of its radii
// and the player it chases.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {
class GameObject;
}
namespace QuarnSoftware::Dunmarch {
class Attackable;
}
namespace QuarnSoftware::Dunmarch::AI {
class AttackRadius;
class Enemy;
}  // namespace QuarnSoftware::Dunmarch::AI

namespace QuarnSoftware::Dunmarch::AI::Bosses {

namespace Throwables {
class ThrowObjectInRadius;
}

// A volley of count throws along direction, each turned by a random (x, 0, z) drawn from the bounds,
// with the impulse force. Nothing without a thrower.
void ThrowVolley(Throwables::ThrowObjectInRadius* thrower, int count, const engine::Vec3& direction,
                 const engine::Vec2& xRandomness, const engine::Vec2& zRandomness, float force);
// Activates or deactivates the part's own object, which also starts or ends its routines; a part on the
// boss's own object can only be switched as a component. Nothing for an empty part.
void SetPartActive(const engine::Component& boss, engine::Component* part, bool active);
// The radius's current victim; nullptr without a radius or a victim.
Dunmarch::Attackable* VictimOf(const AI::AttackRadius* radius);
// The body the enemy's chaser follows; nullptr without a chaser or a target.
engine::GameObject* ChasedTarget(const AI::Enemy& enemy);
// Where a leap from start at target lands: one metre short of the target on the leaper's own side, baseOffset
// above it.
engine::Vec3 LeapLandingPoint(const engine::Vec3& start, const engine::Vec3& target, float baseOffset);
// The course 0..1 of a leap of duration seconds after one more frame of deltaTime; a duration of 0 or less
// ends it at once.
float AdvanceLeap(float course, float deltaTime, float duration);
// "(x, y, z)" with two decimals, for log lines.
std::string FormatPosition(const engine::Vec3& position);

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
