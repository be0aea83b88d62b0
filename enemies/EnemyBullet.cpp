/*
 * Runs a bullet's flight as a cycle that starts over when the object is reused. OnCreate looks up
 * the body, the blood pool and the layer mask; Spawn sets the speed and starts the lifetime timer;
 * OnPhysicsStep renews the velocity and looks for an overlap. An overlap goes to Hit, which
 * damages a player if it finds one and calls ShowBlood. Both Hit and the timer end in DestroyMe,
 * which stops the body and deactivates the object.
 */
#include "enemies/EnemyBullet.h"

#include <span>

#include "core/GlobalGameVariables.h"
#include "engine/base/JsonMath.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/AttackablePlayer.h"

namespace QuarnSoftware::Dunmarch::AI {

void EnemyBullet::OnCreate() {
    AutoReaddToPoolOnDisable::OnCreate();
    Rigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
    if (!TakeDamageParticleSystem.empty()) {
        // A template that does not load leaves BloodPool empty, and ShowBlood then does nothing.
        if (engine::Template blood = GetWorld().Assets().LoadTemplate(TakeDamageParticleSystem))
            BloodPool = &engine::ObjectPool::GetOrCreate(GetWorld(), PLAYER_BLOOD_POOL_NAME, blood,
                                                         {.size = PLAYER_BLOOD_POOL_SIZE, .shared = true});
    }
    Layer = engine::Layers::GetMask({"Player", "Default", "GOTerrain"});
}

void EnemyBullet::Spawn() {
    // A timer left from an earlier flight would end this one before its full AutoDestroyTime.
    CancelInvoke();
    if (engine::Rigidbody* body = Rigidbody.Get())
        body->SetVelocity(GetTransform().Forward() * MovementRate);
    Invoke(DestroyMeMethodName, AutoDestroyTime, [this] { DestroyMe(); });
}

void EnemyBullet::OnPhysicsStep() {
    engine::Rigidbody* body = Rigidbody.Get();
    if (Dunmarch::Utility::GlobalGameVariables::Instance().IsPaused) {
        if (body)
            body->SetVelocity(engine::Vec3{0});
        // Returning here also skips the overlap test, so a paused bullet hits nothing.
        return;
    }
    if (body) {
        // Rebuilt from the current rotation at each unpaused step, so flight resumes after a pause
        // without a saved speed.
        engine::Vec3 velocity = GetTransform().Forward() * MovementRate;
        if (body->UseGravity) {
            const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
            const float gravityY = physics ? physics->Gravity().y : 0.0f;
            // The two minus signs cancel: gravity of -9.8 and mass 2 add -19.6 along up. As
            // velocity starts afresh each step, this is a steady sink rate, not an accelerating
            // fall.
            velocity -= -engine::math::kUp * gravityY * body->Mass;
        }
        body->SetVelocity(velocity);
    }
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics)
        return;
    const engine::Transform& self = GetTransform();
    // Hits has a single slot, so one step handles one collider even when the box touches several.
    if (physics->OverlapBoxNonAlloc(self.Position(), HalfOffsetCollision, self.Rotation(), std::span(Hits),
                                    Layer) > 0)
        Hit(*Hits[0]);
}

void EnemyBullet::Hit(engine::Collider& hit) {
    engine::GameObject& target = hit.GetGameObject();
    other = &target;
    AttackedPlayer = target.GetComponent<Dunmarch::AttackablePlayer>();
    // Level geometry has no AttackablePlayer, so it only ends the flight.
    if (Dunmarch::AttackablePlayer* player = AttackedPlayer.Get()) {
        player->TakeDamage(Damage);
        // Blood appears halfway between the two origins: a bullet at z 0 and a player at z 2 give
        // z 1.
        ShowBlood(target, (GetTransform().Position() + hit.GetTransform().Position()) * 0.5f);
    }
    DestroyMe();
}

void EnemyBullet::ShowBlood(engine::GameObject& player, const engine::Vec3& at) {
    engine::ObjectPool* pool = BloodPool.Get();
    ParticleSystemGameObject = pool ? pool->NextFree(at, engine::math::kIdentity) : nullptr;
    engine::GameObject* blood = ParticleSystemGameObject.Get();
    if (!blood)
        return;
    blood->GetTransform().SetParent(&player.GetTransform(), true);
    ParticleSystem = blood->GetComponent<engine::ParticleSystem>();
    // An effect marked PlayOnAwake is left to start by itself.
    if (engine::ParticleSystem* effect = ParticleSystem.Get(); effect && !effect->PlayOnAwake)
        effect->Play();
}

void EnemyBullet::DestroyMe() {
    // After a hit the lifetime timer is still pending and must not fire into the bullet's next
    // flight.
    CancelInvoke();
    if (engine::Rigidbody* body = Rigidbody.Get()) {
        body->SetVelocity(engine::Vec3{0});
        body->SetAngularVelocity(engine::Vec3{0});
    }
    GetGameObject().SetActive(false);
}

const engine::TypeInfo& EnemyBullet::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<EnemyBullet, ObjectPools::AutoReaddToPoolOnDisable>(
            "EnemyBullet", [](auto& t) {
                t.Field("Damage", &EnemyBullet::Damage);
                t.Field("MovementRate", &EnemyBullet::MovementRate);
                t.Field("TakeDamageParticleSystem", &EnemyBullet::TakeDamageParticleSystem);
                t.Field("HalfOffsetCollision", &EnemyBullet::HalfOffsetCollision);
                t.Field("AutoDestroyTime", &EnemyBullet::AutoDestroyTime);
                t.Method("DestroyMe", &EnemyBullet::DestroyMe);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
