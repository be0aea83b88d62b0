#pragma once
// Touch input of the menu map: dragging sideways turns the world (its yaw, within MinMaxRotation),
// tapping a marker opens its location and tapping an unlocked play option plays it. Objects that a
// tap may hit carry a MapSelectable (on themselves or a parent); a drag that starts on one does
// not turn the world.

#include <array>
#include <optional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"

namespace engine {
class Finger;
}

namespace QuarnSoftware::Dunmarch::UI {

class LevelSelectionController;

// Marks an object of the map as tappable.
class MapSelectable : public engine::Component {
    DUNMARCH_COMPONENT(MapSelectable)
};

class LevelSelectTouchController : public engine::Component {
    DUNMARCH_COMPONENT(LevelSelectTouchController)
public:
    static constexpr float TAP_DISTANCE = 999;

    engine::Handle<engine::Camera> Camera;
    engine::Handle<LevelSelectionController> SelectionController;
    // Screen pixels per degree.
    float RotationSpeed = 1;
    // Allowed yaw range in degrees.
    engine::Vec2 MinMaxRotation{60, 100};
    // Index of the finger being tracked.
    std::optional<int> Finger;
    std::array<engine::RaycastHit, 1> RaycastResults{};
    // The markers' layer ("Enemies").
    std::uint32_t Mask = 0;
    engine::Vec2 InitialTouchPosition{0, 0};
    engine::Quat InitialRotation{1, 0, 0, 0};

    // The finger handlers (public so that tests reach them the way the input system does).
    void HandleFingerSet(const engine::Finger& finger);
    void HandleFingerUp(const engine::Finger& finger);
    void HandleFingerTap(const engine::Finger& finger);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    // The selectable hit by the ray through the screen point, or nullptr.
    const engine::Collider* CastForSelectable(const engine::Vec2& screen, float distance, std::uint32_t mask);
    static bool IsSelectable(const engine::Collider& collider);
    void Turn(const engine::Finger& finger);

    std::array<engine::ScopedSubscription<engine::Finger&>, 3> m_Subscriptions;
};

}  // namespace QuarnSoftware::Dunmarch::UI
