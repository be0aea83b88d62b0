/*
 * Vector, angle and rotation helpers on top of glm that give near-zero directions a defined
 * answer. Normalize returns an exact zero vector for them, which is why callers can detect the
 * case by comparing with Vec3(0). Euler builds a rotation from three AngleAxis turns and ToEuler
 * reads the angles back, while RotateTowards combines Angle and Slerp.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Vec3 Normalize(const Vec3& v) {
    float length = glm::length(v);
    return length > kEpsilon ? v / length : Vec3(0);
}

Vec2 Normalize(const Vec2& v) {
    float length = glm::length(v);
    return length > kEpsilon ? v / length : Vec2(0);
}

float Magnitude(const Vec3& v) { return glm::length(v); }
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 unit = Normalize(axis);
    if (unit == Vec3(0)) return kIdentity;
    return glm::angleAxis(glm::radians(degrees), unit);
}

Quat Euler(const Vec3& degrees) {
    // Quaternion products act from right to left on a vector, so this order applies Z first and Y
    // last.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (wrapped < 0) wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, outside the range, so values within
    // 1e-4 of a full turn become 0.
    return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}
}  // namespace

Vec3 ToEuler(const Quat& rotation) {
    // Rotation matrix of Y * X * Z; read the angles back from its entries.
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[col][row].
    float sinX = -m[2][1];
    // Rounding can push the entry slightly past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // The entries used for yaw and roll are both scaled by cos(x), which nearly vanishes beyond
    // about 89.2 degrees of pitch.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // At pitch 90 only yaw minus roll can be told from the matrix, so yaw 50 with roll 20
        // reads back as yaw 30, roll 0.
        z = 0;
    }
    return Vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalize(forward);
    if (f == Vec3(0)) return kIdentity;
    // The operand order sets the handedness: up +Y and forward +Z give right +X.
    Vec3 r = Normalize(glm::cross(up, f));
    if (r == Vec3(0)) {
        // Up parallel to forward: pick any right angle.
        r = Normalize(glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f));
    }
    Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the abs; the min keeps acos
    // within its domain.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by a near-zero angle below.
    if (angle < kEpsilon) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; a limit above the angle stops exactly at
    // the target.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalize(from), b = Normalize(to);
    if (a == Vec3(0) || b == Vec3(0)) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float angle = Angle(from, to);
    // The axis only decides the sign: from +Z to +X about +Y is +90, and the reverse is -90.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    // Returning the target itself prevents overshoot and leaves no rounding remainder on arrival.
    if (distance <= maxDistance || distance < kEpsilon) return target;
    return current + delta / distance * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
    if (std::abs(b - a) < 1e-12f) return 0;
    // Works for descending ranges too: a 20, b 10 and value 15 give -5 / -10 = 0.5.
    return Clamp01((value - a) / (b - a));
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    Vec3 n = Normalize(planeNormal);
    // A near-zero normal becomes zero in Normalize, which leaves v unchanged.
    return v - n * glm::dot(v, n);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float length = glm::length(v);
    // The second test matters when maxLength is negative: a zero vector would otherwise cause a
    // division by zero.
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

}  // namespace engine::math
