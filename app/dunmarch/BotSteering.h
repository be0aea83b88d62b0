#pragma once
// The headless bot's decisions as pure functions of what a player sees: where to walk, which enemy
// to aim at, when to pull the trigger. Directions lie on the ground plane as (world x, world z);
// none of these functions touches the world.

#include <functional>
#include <span>
#include <vector>

#include "engine/core/MathUtil.h"

namespace dunmarch_app::bot {

// A direction or offset on the ground: x is world +X (right), y is world +Z (forward).
using Planar = engine::Vec2;

inline Planar Flatten(const engine::Vec3& v) {
    return {v.x, v.z};
}

// Metres of free way along a ground direction (up to what the caller probes).
using Room = std::function<float(Planar)>;

struct SpacingRule {
    // Metres: enemies closer than this are backed away from.
    float backOffDistance = 6;
    // Directions weighed when backing off, and metres looked ahead along each.
    int escapeDirections = 12;
    float escapeLookAhead = 3;
    // Metres: when the nearest enemy is farther than this, the bot walks toward it.
    float approachDistance = 15;
    // Metres: with no enemy about, the bot walks back until this close to its home point.
    float homeRadius = 2;
};

enum class Spacing { BackOff, Strafe, Approach };

// The band a distance to the nearest enemy falls in (the limits themselves strafe).
Spacing SpacingFor(float distance, const SpacingRule& rule);

// Unit direction to walk (zero: stand still). enemies are offsets from the player to each enemy;
// strafeSign (+1 or -1) picks the side to circle toward. Inside the back-off distance the bot escapes
// (EscapeDirection, with room); between the limits it circles the nearest; beyond them it approaches
// it; with no enemy it returns toward home (an offset from the player).
Planar DesiredMove(std::span<const Planar> enemies, int strafeSign, const SpacingRule& rule, Planar home,
                   const Room& room);

// Where to run when enemies are close: of `directions` evenly spread directions (starting at +x and
// turning toward +z), the one whose reachable point (lookAhead metres along it, or as far as room
// answers when less) lies farthest from the nearest enemy. Longer reach breaks near-ties; exact ties
// go to the earlier direction. Zero without enemies.
Planar EscapeDirection(std::span<const Planar> enemies, int directions, float lookAhead, const Room& room);

// The first direction, from desired turned by growing angles to either side (preferSign's side
// first), along which clearance answers at least needed metres. When none is clear enough the one
// with the most room wins. A zero desired direction stays zero.
Planar SteerAroundWalls(Planar desired, int preferSign, float needed, const Room& clearance);

// Unsigned angle in degrees (0..180) between the facing and the direction to a target; 180 when
// either is zero.
float AimErrorDegrees(Planar facing, Planar toTarget);

// The direction to point the look stick at. The body turns only a fraction of the way to the stick
// each step, so it trails a target that moves across; pointing past the target by gain times the
// remaining error (at most maxDegrees, and never more than 150 degrees from the facing, so the body
// still turns the short way) closes the gap faster. toTarget itself when either is zero.
Planar LeadAim(Planar facing, Planar toTarget, float gain, float maxDegrees);

struct AimRule {
    float gain = 4;
    float maxLeadDegrees = 60;
};

struct FireRule {
    // Metres: farther targets are not shot at.
    float maxRange = 30;
    // Metres to either side of a target's centre that still count as on target.
    float halfWidth = 0.6f;
    // Degrees: the cone never narrows below this, nor widens beyond the maximum.
    float minConeDegrees = 4;
    float maxConeDegrees = 25;
};

// Half-angle of the cone, in degrees, within which a target at this distance counts as aimed at.
float FireConeDegrees(float distance, const FireRule& rule);
bool ShouldFire(float aimErrorDegrees, float distance, const FireRule& rule);

// Indices of the points by distance from origin, nearest first (equal distances by index).
std::vector<int> ByDistance(const engine::Vec3& origin, std::span<const engine::Vec3> points);

// The first index of order that canSee accepts, asking at most maxTests times; -1 when none.
int FirstVisible(std::span<const int> order, int maxTests, const std::function<bool(int)>& canSee);

}  // namespace dunmarch_app::bot
