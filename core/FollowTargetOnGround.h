#pragma once
// Follows the target's horizontal position at the height of the ground below it (a ray 10 m
// straight down from the target against StickToLayer), plus yOffset. It places itself at the
// wait's rate (FollowFPS a second, or 1.5 x the application's target frame rate), not every frame;
// when the target stands still every second wait passes without a placement.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace QuarnSoftware::Dunmarch::Utility {

class FollowTargetOnGround : public engine::Component {
    DUNMARCH_COMPONENT(FollowTargetOnGround)
public:
    static constexpr float RAY_LENGTH = 10;

    engine::Handle<engine::GameObject> Target;
    std::uint32_t StickToLayer = 0;
    float yOffset = 0.001f;
    engine::Vec3 LastPosition{0};
    engine::RaycastHit Results[1];
    int FollowFPS = 30;
    bool FollowAtFixedFramerate = true;
    // Seconds between placements.
    float Wait = 0;

protected:
    void OnStart() override;

private:
    float WaitSeconds() const;
    engine::Routine Follow();
    void PlaceOnGround(const engine::Vec3& target);

    bool m_WarnedNoPhysics = false;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
