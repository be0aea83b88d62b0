#pragma once
// A ranged boss with a damage aura (its registry key "Mummy" counts as ranged). Its hits slow the player; it
// combos (attack, attack 2, combo, combo, full combo), throws objects that become scarabs or clouds from Hard
// upwards and raises sandstorms on Nightmare and Challenge.
//
// - "ThrowObject" every ThrowDelay s: SPECIAL_ATTACK, ObjectsToThrow throws, CHASE, chasing again 0.25 s
//   later
// - "SpawnSandstorm" every SandstormDelay s: the one pooled sandstorm at the Mummy; while it is out
//   "RemoveSandstorm" follows after SandstormDuration s and the player it chases regains speed
//
// The sandstorm's own effect on the player lives in its template.

#include <glm/vec2.hpp>

#include "enemies/ConstantAreaDamage.h"
#include "enemies/bosses/Boss.h"
#include "enemies/bosses/BossKindSpecials.h"
#include "enemies/bosses/MummyScriptableObject.h"
#include "enemies/bosses/TimedSpecial.h"
#include "engine/core/ObjectPool.h"
#include "player/Slowable.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

namespace Throwables {
class ThrowObjectInRadius;
}

class Mummy : public BossWithTimedSpecials<MummyScriptableObject> {
    DUNMARCH_COMPONENT(Mummy)
public:
    static constexpr const char* THROW_OBJECT_METHOD_NAME = "ThrowObject";
    static constexpr const char* SPAWN_SANDSTORM_METHOD_NAME = "SpawnSandstorm";
    static constexpr const char* DESPAWN_SANDSTORM_METHOD_NAME = "RemoveSandstorm";
    // Metres that bullets subtract from hit distances: the Mummy is a big target.
    static constexpr float BODY_RADIUS = 4.5f;
    // Seconds from a throw back to chasing.
    static constexpr float CHASE_AFTER_THROW_DELAY = 0.25f;

    Mummy();

    // Seconds; AttackRate during a combo and a full combo.
    float ComboAttackDuration = 1.66f;
    float FullComboAttackDuration = 2.66f;
    int TopDownAttackDamage = 10;
    // Fraction of the player's speed that a hit takes away.
    float MoveSpeedReductionPercent = 0.15f;
    engine::Handle<Throwables::ThrowObjectInRadius> ThrowObjectInRadius;
    // The sandstorm pool: one object, not growing.
    engine::Handle<engine::ObjectPool> ObjectPool;
    // Template path of the sandstorm.
    std::string SandstormParticleSystem;
    // Scene: the aura around the Mummy.
    engine::Handle<AI::ConstantAreaDamage> DamageAura;
    engine::Vec3 ThrowObjectDirection{0, 1, 0};
    glm::vec2 xRandomness{-0.5f, 0.5f};
    glm::vec2 zRandomness{-0.5f, 0.5f};
    float Force = 8;
    int ObjectsToThrow = 3;
    float ThrowDelay = 10;
    float SandstormDelay = 30;
    float SandstormDuration = 60;
    // The last victim's slow target.
    engine::Handle<Dunmarch::Slowable> SlowTarget;
    TimedSpecial ThrowSpecial{THROW_OBJECT_METHOD_NAME};
    TimedSpecial SandstormSpecial{SPAWN_SANDSTORM_METHOD_NAME};
    TimedSpecial SandstormEndSpecial{DESPAWN_SANDSTORM_METHOD_NAME};
    // The sandstorm taken from the pool; stays set after its removal.
    engine::Handle<engine::GameObject> SpawnedParticleSystem;

    float ExpectedThrowTime() const { return ThrowSpecial.ExpectedTime; }
    float ExpectedSandstormTime() const { return SandstormSpecial.ExpectedTime; }
    float ExpectedSandstormEndTime() const { return SandstormEndSpecial.ExpectedTime; }

    void SetupFromScriptableObject(MummyScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& difficultyMultiplier,
                                   int Level) override;
    void UpdateStatsFromDifficulty(MummyScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& multiplier, int Level) override;
    void HandleSpecialAttack1() override;
    void HandleSpecialAttack2() override;
    void DoAttack() override;
    // The boss death, then the sandstorm goes.
    void Die(const std::string& DamagingPlayerId) override;

    // Animation events: the ranged victim takes Damage / TopDownAttackDamage and is slowed.
    void Attack();
    void Attack3();
    void ThrowObject();
    void SpawnSandstorm();
    void RemoveSandstorm();

protected:
    void OnCreate() override;

private:
    void HitRangedVictim(int damage);
    void CreateSandstormPool();
    bool IsSandstormOut() const;
    Dunmarch::Slowable* ChasedPlayerSlowable() const;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
