/*
 * A coroutine reads the target's position, casts a ray down from it and puts this object on the
 * point hit. LastPosition remembers the target position handled last and decides whether a round
 * takes an extra wait. The wait is worked out once, before the routine starts, so later changes to
 * the rate fields have no effect.
 */
#include "core/FollowTargetOnGround.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Application.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& FollowTargetOnGround::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FollowTargetOnGround, engine::Component>(
            "FollowTargetOnGround", [](auto& t) {
                t.Field("Target", &FollowTargetOnGround::Target)
                    .Field("StickToLayer", &FollowTargetOnGround::StickToLayer)
                    .Field("yOffset", &FollowTargetOnGround::yOffset)
                    .Field("FollowFPS", &FollowTargetOnGround::FollowFPS)
                    .Field("FollowAtFixedFramerate", &FollowTargetOnGround::FollowAtFixedFramerate);
            });
    return type;
}

void FollowTargetOnGround::OnStart() {
    Wait = WaitSeconds();
    StartRoutine(Follow());
}

float FollowTargetOnGround::WaitSeconds() const {
    // The factor 1.5 makes the wait shorter than a frame at the target rate: 60 gives 1 / 90 s,
    // about 0.011 s against 0.017 s.
    if (!FollowAtFixedFramerate) {
        // The platform default (-1) gives a negative wait, which lasts one frame.
        return 1.0f / (static_cast<float>(engine::Application::Of(GetWorld()).TargetFrameRate()) * 1.5f);
    }
    if (FollowFPS < 1) {
        engine::Log::Warning("FollowTargetOnGround on " + Name() + " has FollowFPS " +
                             std::to_string(FollowFPS) +
                             "; it must be positive. Following every frame instead");
        return 0;
    }
    return 1.0f / static_cast<float>(FollowFPS);
}

engine::Routine FollowTargetOnGround::Follow() {
    while (true) {
        // A still target costs one more wait, but the placement below follows all the same, so a
        // change of the ground under it is still picked up.
        if (const engine::GameObject* target = Target.Get();
            target && target->GetTransform().Position() == LastPosition)
            co_await engine::wait::Seconds{Wait};
        // The target may be gone after the wait.
        if (const engine::GameObject* target = Target.Get()) {
            const engine::Vec3 position = target->GetTransform().Position();
            PlaceOnGround(position);
            // Stored even when no ground was found: it tracks the target, not where this object
            // was put.
            LastPosition = position;
        }
        // Outside the condition on purpose: without a target this is the only wait, and the
        // endless loop would otherwise never yield.
        co_await engine::wait::Seconds{Wait};
    }
}

void FollowTargetOnGround::PlaceOnGround(const engine::Vec3& target) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics) {
        if (!m_WarnedNoPhysics)
            engine::Log::Warning("FollowTargetOnGround on " + Name() + ": the world has no PhysicsWorld");
        // Follow comes here many times a second, so the flag limits the warning to one per
        // component.
        m_WarnedNoPhysics = true;
        return;
    }
    const int hits = physics->RaycastNonAlloc(target, -engine::math::kUp, Results, RAY_LENGTH, StickToLayer);
    // Without a hit the object keeps its whole position, horizontal part included. Ground at
    // height 2 puts it at 2.001 with the default offset.
    if (hits > 0)
        GetTransform().SetPosition({target.x, Results[0].point.y + yOffset, target.z});
}

}  // namespace QuarnSoftware::Dunmarch::Utility
