/*
 * Turns the object it sits on by dragging and passes taps on to map locations or play options.
 * OnStart connects three finger events to the handlers, and OnDestroyed releases them. A drag
 * follows one finger at a time: HandleFingerSet records its start and then turns the object
 * through Turn, and HandleFingerUp frees the slot for the next finger. Drags and taps both look
 * for map objects through CastForSelectable, but with different reach and layers.
 */
#include "menus/LevelSelectTouchController.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/base/FieldTable.h"
#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "menus/LevelSelectionController.h"

namespace QuarnSoftware::Dunmarch::UI {

using Utility::Utils;

const engine::TypeInfo& MapSelectable::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<MapSelectable, engine::Component>("MapSelectable", [](auto&) {});
    return type;
}

const engine::TypeInfo& LevelSelectTouchController::StaticType() {
    using C = LevelSelectTouchController;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<C, engine::Component>("LevelSelectTouchController", [](auto& t) {
            t.Field("Camera", &C::Camera)
                .Field("SelectionController", &C::SelectionController)
                .Field("RotationSpeed", &C::RotationSpeed)
                .Field("MinMaxRotation", &C::MinMaxRotation);
        });
    return type;
}

void LevelSelectTouchController::OnCreate() {
    Mask = engine::Layers::GetMask({"Enemies"});
}

void LevelSelectTouchController::OnStart() {
    engine::InputSystem* input = engine::InputSystem::Of(GetWorld());
    if (!input) {
        engine::Log::Warning(
            "LevelSelectTouchController: no input system, the map does not react to touches");
        return;
    }
    using C = LevelSelectTouchController;
    // The callbacks capture this directly, so a subscription must not outlive the component;
    // keeping them in m_Subscriptions lets OnDestroyed end them.
    auto listen = [this](engine::Event<engine::Finger&>& event, void (C::*handler)(const engine::Finger&)) {
        return engine::ScopedSubscription<engine::Finger&>(
            event, [this, handler](engine::Finger& finger) { (this->*handler)(finger); });
    };
    m_Subscriptions[0] = listen(input->OnFingerUpdate, &C::HandleFingerSet);
    m_Subscriptions[1] = listen(input->OnFingerUp, &C::HandleFingerUp);
    m_Subscriptions[2] = listen(input->OnFingerTap, &C::HandleFingerTap);
}

void LevelSelectTouchController::OnDestroyed() {
    for (auto& subscription : m_Subscriptions)
        subscription.Reset();
}

bool LevelSelectTouchController::IsSelectable(const engine::Collider& collider) {
    return collider.GetGameObject().GetComponentInParent<MapSelectable>() != nullptr;
}

const engine::Collider* LevelSelectTouchController::CastForSelectable(const engine::Vec2& screen,
                                                                      float distance, std::uint32_t mask) {
    engine::Camera* camera = Camera.Get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    RaycastResults = {};
    if (!camera || !physics)
        return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    const int hits = physics->RaycastNonAlloc(ray.Origin, ray.Direction, RaycastResults, distance, mask);
    // The buffer holds one hit and only that one is tested: if it is not selectable the result is
    // nullptr, even when a selectable lies elsewhere along the ray.
    const engine::Collider* hit = hits > 0 ? RaycastResults[0].collider : nullptr;
    // Emptied after use so that the member keeps no collider pointer between casts; hit is a
    // separate copy.
    RaycastResults = {};
    return hit && IsSelectable(*hit) ? hit : nullptr;
}

void LevelSelectTouchController::HandleFingerSet(const engine::Finger& finger) {
    if (!IsActiveAndEnabled())
        return;
    if (Finger && *Finger != finger.Index)
        return;
    if (Finger) {
        Turn(finger);
        return;
    }
    if (CastForSelectable(finger.ScreenPosition, engine::kInfiniteDistance, engine::kAllLayers))
        return;
    // This first update only records where the drag begins; turning starts with the next update of
    // the same finger.
    Finger = finger.Index;
    InitialTouchPosition = finger.ScreenPosition;
    InitialRotation = GetGameObject().GetTransform().LocalRotation();
}

void LevelSelectTouchController::Turn(const engine::Finger& finger) {
    const engine::Vec3 initial = engine::math::ToEuler(InitialRotation);
    // The yaw is worked out from the start of the drag, not from the previous update, so rounding
    // does not build up. With a starting yaw of 80 and RotationSpeed 1, dragging 15 pixels to the
    // right gives 65; 30 pixels give 50, which the default range of 60 to 100 raises to 60.
    const float yaw = initial.y - (finger.ScreenPosition.x - InitialTouchPosition.x) / RotationSpeed;
    const float clamped = std::clamp(yaw, MinMaxRotation.x, MinMaxRotation.y);
    GetGameObject().GetTransform().SetLocalEulerAngles({initial.x, clamped, initial.z});
}

void LevelSelectTouchController::HandleFingerUp(const engine::Finger& finger) {
    if (!IsActiveAndEnabled())
        return;
    // Lifting a finger other than the tracked one does not end the drag.
    if (!Finger || *Finger != finger.Index)
        return;
    Finger.reset();
    InitialTouchPosition = {0, 0};
}

void LevelSelectTouchController::HandleFingerTap(const engine::Finger& finger) {
    if (!IsActiveAndEnabled())
        return;
    const engine::Collider* hit = CastForSelectable(finger.ScreenPosition, TAP_DISTANCE, Mask);
    if (!hit)
        return;
    engine::Transform* parent = hit->GetGameObject().GetTransform().Parent();
    LevelSelectionController* controller = SelectionController.Get();
    // The Location is looked up on the direct parent of the hit collider and goes first; a play
    // option is looked up on the hit object itself.
    if (Location* location = parent ? parent->GetGameObject().GetComponent<Location>() : nullptr) {
        if (controller)
            controller->Click(*location);
        return;
    }
    SelectLevelOption* option = hit->GetGameObject().GetComponent<SelectLevelOption>();
    if (option && Utils::GetPlayerLevel() >= option->UnlockLevel) {
        option->Click();
        // From here on the IsActiveAndEnabled checks make the handlers ignore touches, so the
        // option cannot be clicked twice through this component.
        SetEnabled(false);
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
