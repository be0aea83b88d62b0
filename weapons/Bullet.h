#pragma once
// A player's bullet: a pooled physics object that the gun places, aims and launches (Spawn), and
// that checks a small box around itself at every physics step for something to hit.
//
// Damage of a hit: the launch damage, doubled under the shooter's double damage, reduced by falloff
// after MaxDamageTime of flight (never below MinDamage), then taken along the piercing chain (the
// first target 1.5 times, the next 0.75 times what the previous took, then 0.5 times, ...). Every hit
// starts from the launch damage, so double damage and falloff never compound.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace QuarnSoftware::Dunmarch {
class Player;
}

namespace QuarnSoftware::Dunmarch::Guns {

class EnemyTarget;
class ExplodableObject;
class GunScriptableObject;

class Bullet : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(Bullet)
public:
    using ExplodeCallback = std::function<void(const engine::Vec3& Position, int Damage)>;
    using SplinterCallback =
        std::function<void(const engine::Vec3& Position, int Damage, EnemyTarget& EnemyHit)>;

    engine::Handle<Dunmarch::Player> ShootingPlayer;
    // Damage of the current hit; the gun sets the launch damage before Spawn.
    int Damage = 0;
    bool IsHeadshot = false;
    // Template path of the blood effect; empty for none.
    std::string TakeDamageParticleSystem;
    ExplodeCallback OnExplode;
    SplinterCallback OnSplinter;
    engine::Handle<engine::Rigidbody> Rigidbody;
    engine::Handle<engine::ObjectPool> BloodPool;
    engine::Vec3 HalfOffsetCollision{0.15f, 0.15f, 0.4f};
    float BurnDuration = 0;
    int BurnDamagePerSecond = 0;
    int BurnTicksPersecond = 0;
    // Template path of the headshot text; empty for none.
    std::string HeadshotTextPrefab;
    engine::Handle<engine::ObjectPool> HeadshotPool;
    std::shared_ptr<GunScriptableObject> ParentConfiguration;
    // Game time of the launch.
    float SpawnTime = 0;
    int TargetsPierced = 0;
    engine::Handle<engine::GameObject> LastEnemyHit;
    engine::Handle<engine::GameObject> ParticleSystemGameObject;
    engine::Handle<engine::ParticleSystem> ParticleSystem;
    // Seconds; working values of the falloff.
    float RemainingTime = 0;
    float FalloffTime = 0;
    std::array<engine::Collider*, 1> Hits{};
    // Layer mask: "Default", "Enemies", "Floor", "GOTerrain".
    int Layer = 0;
    std::string DestroyMeMethodName = "DestroyMe";

    static constexpr int BLOOD_POOL_SIZE = 50;
    static constexpr int HEADSHOT_POOL_SIZE = 8;

    // Launches a bullet that the gun has placed, aimed and configured.
    virtual void Spawn();
    virtual void SpawnEnemyBlood(std::array<engine::Collider*, 1>& Hits);
    // Ends the flight: back to the pool.
    virtual void DestroyMe();

    // The damage a hit now deals before the boss multiplier (see the header note).
    int ComputeHitDamage();

protected:
    // The rigid body, the pools and the mask are looked up here: the gun launches a bullet in the
    // same call that first activates it, before its start hook could run.
    void OnCreate() override;
    void OnPhysicsStep() override;

    // The hit model of one physics step.
    void CheckHits();
    engine::GameObject* FirstHit();
    float Now() const;
    void PlaceEffectOnEnemy(engine::GameObject& effect, engine::Collider& hit);

private:
    void HitEnemy(EnemyTarget& enemy);
    void HitExplodable(ExplodableObject& explodable);
    void ShowHeadshotText(engine::Collider& hit);
    bool PierceOn();
    void ExplodeIfArmed();

    // The damage set by the gun at launch.
    int m_LaunchDamage = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
