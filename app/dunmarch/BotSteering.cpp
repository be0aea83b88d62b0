/*
 * Holds the geometry behind the bot's choices, with all state passed in by the caller. DesiredMove
 * picks a band from the nearest enemy's distance and yields a direction, which SteerAroundWalls
 * then bends around obstacles; both learn about the scenery only through the room callback.
 * LeadAim decides where the look stick points, while AimErrorDegrees and ShouldFire judge the
 * actual facing. Inputs without a direction or without enemies give defined results rather than
 * NaN.
 */
#include "BotSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace dunmarch_app::bot {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Positive angles turn +x toward +z: (1, 0) by 90 degrees becomes (0, 1).
Planar Rotate(Planar v, float degrees) {
    const float radians = degrees / kDegrees;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A quarter turn to one side or the other.
Planar Perpendicular(Planar v, int sign) {
    // For (1, 0) a sign of +1 gives (0, -1), the same as Rotate by -90 degrees.
    return sign >= 0 ? Planar(v.y, -v.x) : Planar(-v.y, v.x);
}

Planar NearestOf(std::span<const Planar> enemies) {
    // The list must not be empty, since the end iterator would be dereferenced; DesiredMove
    // returns before this in that case. Squared lengths order the same way as lengths.
    return *std::min_element(enemies.begin(), enemies.end(),
                             [](Planar a, Planar b) { return glm::dot(a, a) < glm::dot(b, b); });
}

}  // namespace

Spacing SpacingFor(float distance, const SpacingRule& rule) {
    // With the defaults, 5.9 m backs off, 6 and 15 m both strafe, and 15.1 m approaches.
    if (distance < rule.backOffDistance)
        return Spacing::BackOff;
    if (distance > rule.approachDistance)
        return Spacing::Approach;
    return Spacing::Strafe;
}

Planar DesiredMove(std::span<const Planar> enemies, int strafeSign, const SpacingRule& rule, Planar home,
                   const Room& room) {
    if (enemies.empty())
        return glm::length(home) > rule.homeRadius ? engine::math::Normalize(home) : Planar(0);
    const Planar nearest = NearestOf(enemies);
    switch (SpacingFor(glm::length(nearest), rule)) {
        case Spacing::BackOff:
            return EscapeDirection(enemies, rule.escapeDirections, rule.escapeLookAhead, room);
        case Spacing::Strafe:
            return Perpendicular(engine::math::Normalize(nearest), strafeSign);
        case Spacing::Approach:
            return engine::math::Normalize(nearest);
    }
    return Planar(0);
}

Planar EscapeDirection(std::span<const Planar> enemies, int directions, float lookAhead, const Room& room) {
    if (enemies.empty() || directions <= 0)
        return Planar(0);
    // A metre of reach is worth this much distance from the enemies.
    constexpr float kReachWeight = 0.1f;
    Planar best(0);
    // Scores cannot be negative while lookAhead is not, so the first direction always replaces
    // this start value.
    float bestScore = -1;
    for (int i = 0; i < directions; ++i) {
        const Planar direction =
            Rotate({1, 0}, 360.0f * static_cast<float>(i) / static_cast<float>(directions));
        const float reach = std::clamp(room(direction), 0.0f, lookAhead);
        const Planar point = direction * reach;
        float nearest = std::numeric_limits<float>::max();
        for (Planar enemy : enemies)
            nearest = std::min(nearest, glm::length(enemy - point));
        // With lookAhead 3 and one enemy at (4, 0), running toward -x in the open ends 7 m from it
        // and scores 7.3. If a wall stops that way after 1 m it scores 5.1, and an open run toward
        // +z, ending 5 m away, beats it with 5.3.
        const float score = nearest + kReachWeight * reach;
        if (score > bestScore) {
            bestScore = score;
            best = direction;
        }
    }
    return best;
}

Planar SteerAroundWalls(Planar desired, int preferSign, float needed, const Room& clearance) {
    desired = engine::math::Normalize(desired);
    if (desired == Planar(0))
        return desired;
    const int first = preferSign >= 0 ? 1 : -1;
    Planar best = desired;
    float bestRoom = -1;
    // Tries up to 12 candidates: 0, then 30 to 150 degrees on each side, then 180. With preferSign
    // +1 the order is 0, 30, -30, 60, -60 and so on, so the smallest sufficient detour wins.
    for (float angle = 0; angle <= 180; angle += 30) {
        for (int side : {first, -first}) {
            const Planar candidate = Rotate(desired, angle * static_cast<float>(side));
            const float room = clearance(candidate);
            if (room >= needed)
                return candidate;
            // Keeps the fallback for when nothing reaches needed; on equal room the smaller turn
            // stays.
            if (room > bestRoom) {
                bestRoom = room;
                best = candidate;
            }
            if (angle == 0 || angle == 180)
                break;  // one candidate only straight ahead and straight back
        }
    }
    return best;
}

float AimErrorDegrees(Planar facing, Planar toTarget) {
    facing = engine::math::Normalize(facing);
    toTarget = engine::math::Normalize(toTarget);
    if (facing == Planar(0) || toTarget == Planar(0))
        return 180;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    return std::acos(std::clamp(glm::dot(facing, toTarget), -1.0f, 1.0f)) * kDegrees;
}

Planar LeadAim(Planar facing, Planar toTarget, float gain, float maxDegrees) {
    facing = engine::math::Normalize(facing);
    toTarget = engine::math::Normalize(toTarget);
    if (facing == Planar(0) || toTarget == Planar(0))
        return toTarget;
    // Turning from facing toward the target: positive toward +z from +x, as Rotate turns.
    const float error = std::atan2(facing.x * toTarget.y - facing.y * toTarget.x, glm::dot(facing, toTarget));
    const float errorDegrees = error * kDegrees;
    // The body turns the short way to the stick: a stick past the back would turn it the wrong way.
    constexpr float kMaxStickDegrees = 150;
    const float room = std::max(0.0f, kMaxStickDegrees - std::abs(errorDegrees));
    // At an error of 10 degrees and the default gain of 4 the lead is 40, putting the stick 50
    // degrees from the facing. At 20 degrees the lead of 80 is cut to 60. At 120 only 30 remain
    // before the 150 limit, and from 150 on the lead is zero and the stick points at the target
    // itself.
    const float lead = std::min({std::abs(errorDegrees) * gain, maxDegrees, room});
    return Rotate(toTarget, std::copysign(lead, errorDegrees));
}

float FireConeDegrees(float distance, const FireRule& rule) {
    // With a half width of 0.6, a target at 5 m gives about 6.8 degrees. At 30 m the 1.1 degrees
    // are raised to the minimum of 4, and at zero distance the 90 degrees are cut to 25.
    const float cone = std::atan2(rule.halfWidth, std::max(distance, 0.0f)) * kDegrees;
    return std::clamp(cone, rule.minConeDegrees, rule.maxConeDegrees);
}

bool ShouldFire(float aimErrorDegrees, float distance, const FireRule& rule) {
    return distance <= rule.maxRange && aimErrorDegrees <= FireConeDegrees(distance, rule);
}

std::vector<int> ByDistance(const engine::Vec3& origin, std::span<const engine::Vec3> points) {
    std::vector<float> squared(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vec3 offset = points[i] - origin;
        squared[i] = glm::dot(offset, offset);
    }
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    // Squared distances suffice for ordering. The stable sort over ascending indices keeps ties in
    // index order, so the choice of target does not vary between equal enemies.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return squared[a] < squared[b]; });
    return order;
}

int FirstVisible(std::span<const int> order, int maxTests, const std::function<bool(int)>& canSee) {
    // Negative limits become 0 before the cast; -1 would otherwise turn into a huge unsigned count
    // and lift the limit.
    const std::size_t tests = std::min(order.size(), static_cast<std::size_t>(std::max(maxTests, 0)));
    for (std::size_t i = 0; i < tests; ++i)
        if (canSee(order[i]))
            return order[i];
    return -1;
}

}  // namespace dunmarch_app::bot
