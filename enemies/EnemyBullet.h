#pragma once
// A pooled projectile of a ranged enemy. It flies along its forward axis at MovementRate, tests an
// oriented box around itself against the player and the level every physics step, damages the
// player it hits, and returns to its pool on any hit or AutoDestroyTime seconds after launch. While
// the game is paused it stands still, but its lifetime keeps running.

#include <array>
#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace QuarnSoftware::Dunmarch {
class AttackablePlayer;
}

namespace QuarnSoftware::Dunmarch::AI {

class EnemyBullet : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(EnemyBullet)
public:
    static constexpr const char* PLAYER_BLOOD_POOL_NAME = "Player Blood Pool";
    static constexpr int PLAYER_BLOOD_POOL_SIZE = 3;

    int Damage = 0;
    // Metres per second along the forward axis.
    float MovementRate = 10;
    // Template path of the hit effect; empty for none.
    std::string TakeDamageParticleSystem;
    engine::Handle<engine::Rigidbody> Rigidbody;
    // Half extents of the hit box.
    engine::Vec3 HalfOffsetCollision{0.15f, 0.15f, 0.4f};
    engine::Handle<engine::Collider> Collider;
    engine::Handle<engine::ObjectPool> BloodPool;
    // Seconds from launch to the return to the pool.
    float AutoDestroyTime = 5;
    engine::Handle<engine::GameObject> ParticleSystemGameObject;
    engine::Handle<engine::ParticleSystem> ParticleSystem;
    engine::Handle<engine::GameObject> other;
    engine::Handle<Dunmarch::AttackablePlayer> AttackedPlayer;
    std::array<engine::Collider*, 1> Hits{};
    // Layers that stop the bullet: "Player", "Default", "GOTerrain".
    std::uint32_t Layer = 0;
    std::string DestroyMeMethodName = "DestroyMe";

    // Launches a bullet the caller has placed and filled.
    void Spawn();
    void DestroyMe();

protected:
    // The launch comes in the same call that first activates the bullet, before its start hook,
    // so everything it needs is looked up here.
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void Hit(engine::Collider& hit);
    void ShowBlood(engine::GameObject& player, const engine::Vec3& at);
};

}  // namespace QuarnSoftware::Dunmarch::AI
