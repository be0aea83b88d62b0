#pragma once
// The grenade power-up: thrown from the player's body when it starts (and again each time it is
// taken from its pool), it explodes on the first thing its trigger touches that is not the player,
// damaging the enemies around it, and returns to its pool. Leaving the pool's hands undoes the
// damage scaling of the use (difficulty, double damage).

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ObjectPool.h"
#include "powerups/ReusablePowerup.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Powerups {

class Grenade : public ReusablePowerup {
    DUNMARCH_COMPONENT(Grenade)
public:
    static constexpr const char* EXPLOSION_POOL_NAME = "Explosion Pool";
    static constexpr int EXPLOSION_POOL_SIZE = 2;
    static constexpr int BLOOD_POOL_SIZE = 3;
    static constexpr std::size_t MAX_HIT_COLLIDERS = 100;

    // Damage as created; restored when the grenade goes back to its pool.
    int InitialDamage = 0;
    // Newtons, added to the throw direction scaled by its own length.
    engine::Vec3 SpawnForce{1, 1, 0};
    // Metres, added to the start position and to the point the force acts at.
    engine::Vec3 ForceOffset{-0.25f, -0.25f, 0};
    // Metres.
    float Radius = 10;
    int Damage = 150;
    float MaxDamageRadius = 3;
    // Not passed on: explosions push nothing.
    float ExplosiveForce = 5000;
    // Template paths; the enemy effect is optional.
    std::string ExplosionParticleSystemPrefab;
    std::string EnemyParticleSystemPrefab;
    engine::Handle<engine::Rigidbody> RigidBody;
    engine::Handle<engine::ObjectPool> ExplosionPool;
    engine::Handle<engine::ObjectPool> BloodPool;
    // The explosion effect last taken.
    engine::Handle<engine::GameObject> ExplosionParticleSystem;
    std::array<engine::Collider*, MAX_HIT_COLLIDERS> HitColliders{};
    int EnemiesMask = 0;

    void OnTriggerEntered(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnDisabled() override;

private:
    // The throw.
    void Act() override;
    // Forward of the rigid body of the player's keyboard-and-mouse movement, else of the body.
    engine::Vec3 ThrowDirection(const Dunmarch::Player& player) const;
    void Explode();
    bool IsDoubleDamage() const;
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
