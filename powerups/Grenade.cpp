/*
 * Throws a reusable grenade and blows it up on contact. OnCreate prepares what lasts across uses:
 * the pools, the enemy mask, the boosted radii and the undoubled damage. Act launches it from the
 * player's facing, a trigger contact leads to Explode, and that deactivates the object for its
 * next use. Damage is changed in place during an explosion, so OnDisabled has to put it back.
 */
#include "powerups/Grenade.h"

#include <glm/geometric.hpp>

#include "core/Constants.h"
#include "core/Utils.h"
#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/AttackablePlayer.h"
#include "player/Player.h"
#include "player/SimpleThirdPersonMove.h"
#include "powerups/PlayerPowerupManager.h"
#include "weapons/Explosion.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Powerups {

namespace {

constexpr float kBoost = 2;
// Metres in front of the body the grenade starts.
constexpr float kThrowStartDistance = 1.5f;

}  // namespace

const engine::TypeInfo& Grenade::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Grenade, ReusablePowerup>("Grenade", [](auto& t) {
            t.Field("SpawnForce", &Grenade::SpawnForce)
                .Field("ForceOffset", &Grenade::ForceOffset)
                .Field("Radius", &Grenade::Radius)
                .Field("Damage", &Grenade::Damage)
                .Field("MaxDamageRadius", &Grenade::MaxDamageRadius)
                .Field("ExplosiveForce", &Grenade::ExplosiveForce)
                .Field("ExplosionParticleSystemPrefab", &Grenade::ExplosionParticleSystemPrefab)
                .Field("EnemyParticleSystemPrefab", &Grenade::EnemyParticleSystemPrefab);
        });
    return type;
}

void Grenade::OnCreate() {
    // Must be stored before the first explosion, which may double Damage.
    InitialDamage = Damage;
    RigidBody = GetGameObject().GetComponent<engine::Rigidbody>();
    ExplosionPool = Guns::GetOrCreatePrefabPool(GetWorld(), ExplosionParticleSystemPrefab,
                                                EXPLOSION_POOL_SIZE, EXPLOSION_POOL_NAME);
    BloodPool = Guns::GetOrCreatePrefabPool(GetWorld(), EnemyParticleSystemPrefab, BLOOD_POOL_SIZE,
                                            Utility::Constants::EXPLOSION_BLOOD_POOL);
    EnemiesMask = static_cast<int>(engine::Layers::GetMask({"Enemies"}));
    // Applied once per object, at creation; doing it at each throw would double the radii again
    // with every reuse.
    if (Utility::Utils::IsBoosted(Utility::Constants::GRENADE_POWERUP)) {
        Radius *= kBoost;
        MaxDamageRadius *= kBoost;
    }
}

void Grenade::OnDisabled() {
    // Without this, a reused grenade would build up double damage: 40, then 80, then 160.
    Damage = InitialDamage;
    ReusablePowerup::OnDisabled();
}

// Prefers the rigidbody driven by the keyboard movement, then the player's body object, and falls
// back to the world's forward axis when neither is there.
engine::Vec3 Grenade::ThrowDirection(const Dunmarch::Player& player) const {
    const ThirdPersonControllers::SimpleThirdPersonMove* movement = player.Movement.Get();
    const engine::Rigidbody* controller = movement ? movement->Controller.Get() : nullptr;
    if (controller)
        return controller->GetTransform().Forward();
    const engine::GameObject* body = player.PlayerObject.Get();
    return body ? body->GetTransform().Forward() : engine::math::kForward;
}

void Grenade::Act() {
    const Dunmarch::Player* player = Player.Get();
    if (!player)
        return;
    const engine::Vec3 forward = ThrowDirection(*player);
    // Moves from the object's current position, so the grenade must already be at the player when
    // Act is called. The distance keeps its start ahead of the body.
    GetTransform().Translate(forward * kThrowStartDistance + ForceOffset);
    engine::Rigidbody* body = RigidBody.Get();
    if (!body)
        return;
    // A reused grenade starts from rest like a new one.
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
    // Adds a forward push as strong as SpawnForce itself: a SpawnForce of (0, 3, 4) has length 5,
    // so facing (0, 0, 1) the total is (0, 3, 9).
    body->AddForceAtPosition(SpawnForce + forward * glm::length(SpawnForce), -forward + ForceOffset);
}

bool Grenade::IsDoubleDamage() const {
    const Dunmarch::Player* player = Player.Get();
    const PlayerPowerupManager* manager = player ? player->PowerupManager.Get() : nullptr;
    return manager && manager->IsDoubleDamage();
}

void Grenade::OnTriggerEntered(engine::Collider& other) {
    // The first test ignores contacts reported after the grenade has gone off and been
    // deactivated; the second keeps it from exploding on the player.
    if (!GetGameObject().ActiveInHierarchy() || other.GetGameObject().GetComponent<AttackablePlayer>())
        return;
    Explode();
}

void Grenade::Explode() {
    engine::ObjectPool* pool = ExplosionPool.Get();
    const engine::Vec3 position = GetTransform().Position();
    engine::GameObject* effect = pool ? pool->NextFree(position, engine::math::kIdentity) : nullptr;
    // Without a free effect the explosion is called off before any damage, and the grenade stays
    // active, so a later contact can try again.
    if (!effect) {
        engine::Log::Error(std::string("Unable to get object from pool: ") +
                           (pool ? pool->PoolName() : "null"));
        return;
    }
    ExplosionParticleSystem = effect;
    // Checked at the moment of the explosion, not at the throw, so a power-up that starts or ends
    // in flight counts.
    if (IsDoubleDamage())
        Damage *= 2;
    const Dunmarch::Player* player = Player.Get();
    Explosion::ExplodeEnemies(position, Radius, MaxDamageRadius, HitColliders, Damage, EnemiesMask,
                              BloodPool.Get(), player ? player->Id : std::string());
    GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
