/*
 * Runs one coroutine from the start that alternates a downward ray test with a move of fixed size.
 * It ends for good once the test reports ground or finds no physics, so an object whose floor
 * later disappears does not start falling again.
 */
#include "core/FallToFloor.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& FallToFloor::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FallToFloor, engine::Component>("FallToFloor", [](auto& t) {
            t.Field("FallSpeed", &FallToFloor::FallSpeed)
                .Field("Smoothness", &FallToFloor::Smoothness)
                .Field("Distance", &FallToFloor::Distance)
                .Field("Height", &FallToFloor::Height)
                .Field("LayerMask", &FallToFloor::LayerMask);
        });
    return type;
}

void FallToFloor::OnStart() {
    StartRoutine(Fall());
}

engine::Routine FallToFloor::Fall() {
    // Stays 0 when Smoothness is unusable. The default 15 gives about 0.067 s, and so a fall of
    // 0.1 x 15 = 1.5 metres a second.
    float step = 0;
    if (Smoothness < 1)
        engine::Log::Warning("FallToFloor on " + Name() + " has Smoothness " + std::to_string(Smoothness) +
                             "; it must be positive. Falling every frame instead");
    else
        step = 1.0f / static_cast<float>(Smoothness);
    while (AboveGround()) {
        GetTransform().Translate(-engine::math::kUp * FallSpeed);
        co_await engine::wait::Seconds{step};
    }
}

bool FallToFloor::AboveGround() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics) {
        engine::Log::Warning("FallToFloor on " + Name() +
                             ": the world has no PhysicsWorld; it stays where it is");
        // False ends the loop in Fall; without physics no ray could ever stop the object.
        return false;
    }
    // Starting above the base lets the ray catch a floor level with it. With the defaults the ray
    // starts 0.5 m up and is 1.5 m long, so it reaches 1 m below the base.
    const engine::Vec3 origin = GetTransform().Position() + engine::math::kUp * (Height * 0.5f);
    return physics->RaycastNonAlloc(origin, -engine::math::kUp, Hits, Distance + Height * 0.5f, LayerMask) ==
           0;
}

}  // namespace QuarnSoftware::Dunmarch::Utility
