#pragma once
// What the player's weapons act on when they reach an enemy. The enemy classes (one folder up)
// implement these; bullets, explosions and guns find them on the object they hit with
// GetComponent<EnemyTarget>() and never name the enemy classes themselves.

#include <string>

namespace engine {
class GameObject;
}

namespace QuarnSoftware::Dunmarch::Guns {

class GunScriptableObject;

// Slowing by ammunition and explosions.
class SlowTarget {
public:
    virtual ~SlowTarget() = default;
    virtual void GetSlowed(float amount, bool fromBullet) = 0;
};

// Burning by flame ammunition and explosions.
class BurnTarget {
public:
    virtual ~BurnTarget() = default;
    virtual void GetBurned(float duration, int damagePerTick, int ticksPerSecond, const std::string& playerId) = 0;
};

// A pooled burn effect that a gun attaches to an enemy and starts.
class BurnEffect {
public:
    virtual ~BurnEffect() = default;
    // playerId: who is credited with the burn's damage.
    virtual void SetupFromGun(const GunScriptableObject& gun, const std::string& playerId, bool doubleDamage) = 0;
    virtual void SetBurnTarget(BurnTarget* target) = 0;
    virtual void StartDealingDamage() = 0;
};

class EnemyTarget {
public:
    virtual ~EnemyTarget() = default;
    virtual void TakeDamage(int damage, const std::string& playerId) = 0;
    // Knock-back of an explosion (the enemy stops its navigation first).
    virtual void GetExploded() = 0;
    virtual void StopNavigation() = 0;
    // Metres, used to measure distances from the enemy's surface.
    virtual float GetRadius() const = 0;
    virtual int GetHealth() const = 0;
    // The configuration's kind name (`EnemyDataType`), which tells bosses apart (Utils::IsEnemyBoss).
    virtual const std::string& GetEnemyDataType() const = 0;
    virtual engine::GameObject& GetTargetObject() = 0;
    // nullptr when the enemy cannot be slowed / burned.
    virtual SlowTarget* GetSlowTarget() = 0;
    virtual BurnTarget* GetBurnTarget() = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
