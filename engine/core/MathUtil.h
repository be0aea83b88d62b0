#pragma once
// Vector and rotation helpers in the engine's coordinates: Y up, +Z forward, +X right
// (left-handed); Euler angles in degrees, applied Z first, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

namespace math {

inline constexpr float kEpsilon = 1e-5f;
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

// Zero vector for a (near) zero input instead of NaN.
Vec3 Normalize(const Vec3& v);
Vec2 Normalize(const Vec2& v);
float Magnitude(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);

Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
// Angles in [0, 360).
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose +Z looks along forward and whose +Y is as close to up as possible; identity for a
// zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Spherical interpolation with t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
// Unsigned angle in degrees between two directions (0 when either is zero).
float Angle(const Vec3& from, const Vec3& to);
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);           // t clamped to [0, 1]
float InverseLerp(float a, float b, float value);  // 0 when a == b
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
float Clamp01(float value);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);

}  // namespace math
}  // namespace engine
