/*
 * Gives an object a random start angle and spin when enabled, then adds the spin to its local
 * Euler angles every frame. OnEnabled multiplies both draws by RotationAxes, so a later change to
 * the axes or the maximum takes effect at the next enable.
 */
#include "core/RandomObjectRotator.h"

#include "engine/base/JsonMath.h"
#include "engine/base/Random.h"
#include "engine/core/Transform.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

// Start angles are whole degrees below this.
constexpr int kStartAngleLimit = 180;

}  // namespace

const engine::TypeInfo& RandomObjectRotator::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<RandomObjectRotator, engine::Component>(
            "RandomObjectRotator", [](auto& t) {
                // RotationSpeed is left out of the field table; OnEnabled overwrites it anyway.
                t.Field("RotationAxes", &RandomObjectRotator::RotationAxes)
                    .Field("MaxRotationPerFrame", &RandomObjectRotator::MaxRotationPerFrame);
            });
    return type;
}

void RandomObjectRotator::OnEnabled() {
    engine::Random& random = engine::Random::Shared();
    const engine::Vec3 start(static_cast<float>(random.Range(0, kStartAngleLimit)),
                             static_cast<float>(random.Range(0, kStartAngleLimit)),
                             static_cast<float>(random.Range(0, kStartAngleLimit)));
    // Replaces the current angles, so repeated enabling does not add up. Axes (0, 1, 0) with a
    // draw of (30, 90, 120) give (0, 90, 0).
    GetTransform().SetLocalEulerAngles(RotationAxes * start);
    const engine::Vec3 speed(random.Range(0.0f, MaxRotationPerFrame), random.Range(0.0f, MaxRotationPerFrame),
                             random.Range(0.0f, MaxRotationPerFrame));
    RotationSpeed = RotationAxes * speed;
}

void RandomObjectRotator::OnFrame() {
    GetTransform().SetLocalEulerAngles(GetTransform().LocalEulerAngles() + RotationSpeed);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
