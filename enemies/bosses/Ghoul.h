#pragma once
// A melee boss inside a damaging cloud. It combos (ordinary, ordinary, combo, combo, full combo), throws
// objects from Hard upwards and charges across the arena on Nightmare and Challenge.
//
// - set-up: scaling, cloud damage, own fields, cloud on, specials armed
// - "ThrowObject" every ThrowDelay s: the chase stops, ObjectsToThrow throws, CHASE, chasing again 0.25 s
//   later (postponed in 1 s steps while charging)
// - "Charge" every ChargeDelay s: SPECIAL_ATTACK; each physics step the Ghoul moves straight ahead until its
//   charge collider meets the player (5 x Damage) or something solid, then EndCharge
//
// The cloud sits on its own child object: switching it off deactivates that object, which also ends its
// damage routine.

#include <glm/vec2.hpp>

#include "enemies/ConstantAreaDamage.h"
#include "enemies/bosses/Boss.h"
#include "enemies/bosses/BossKindSpecials.h"
#include "enemies/bosses/GhoulScriptableObject.h"
#include "enemies/bosses/TimedSpecial.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

namespace Throwables {
class ThrowObjectInRadius;
}

class Ghoul : public BossWithTimedSpecials<GhoulScriptableObject> {
    DUNMARCH_COMPONENT(Ghoul)
public:
    static constexpr const char* THROW_OBJECT_METHOD_NAME = "ThrowObject";
    static constexpr const char* CHARGE_METHOD_NAME = "Charge";
    // Seconds a throw that falls due during a charge waits before it tries again.
    static constexpr float THROW_RETRY_DELAY = 1;
    // Seconds from a throw back to chasing.
    static constexpr float CHASE_AFTER_THROW_DELAY = 0.25f;
    // A charge into the player deals this many times Damage.
    static constexpr int CHARGE_DAMAGE_FACTOR = 5;

    Ghoul();

    // Scene: the cloud around the Ghoul.
    engine::Handle<AI::ConstantAreaDamage> DamageCloud;
    // Seconds; AttackRate during a combo and a full combo.
    float ComboAttackDuration = 1.66f;
    float FullComboAttackDuration = 2.66f;
    engine::Handle<Throwables::ThrowObjectInRadius> ThrowObjectInRadius;
    // Scene: the object of the collider used while charging (it carries a ChargeCollider).
    engine::Handle<engine::GameObject> ChargeCollider;
    engine::Vec3 ThrowObjectDirection{0, 1, 0};
    glm::vec2 xRandomness{-0.25f, 0.25f};
    glm::vec2 zRandomness{-0.25f, 0.25f};
    float Force = 5;
    int NormalAttackDamage = 7;
    int BiteDamage = 10;
    int ObjectsToThrow = 3;
    float ThrowDelay = 10;
    float ChargeDelay = 20;
    // Metres per physics step at the Ghoul's full speed.
    float ChargeMoveSpeed = 0.2f;
    float AgentSpeedOnChargeStart = 0;
    TimedSpecial ThrowSpecial{THROW_OBJECT_METHOD_NAME};
    TimedSpecial ChargeSpecial{CHARGE_METHOD_NAME};

    float ExpectedThrowTime() const { return ThrowSpecial.ExpectedTime; }
    float ExpectedChargeTime() const { return ChargeSpecial.ExpectedTime; }
    bool IsCharging() const { return ActiveState() == State::SPECIAL_ATTACK; }

    void SetupFromScriptableObject(GhoulScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& difficultyMultiplier,
                                   int Level) override;
    void UpdateStatsFromDifficulty(GhoulScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& multiplier, int Level) override;
    void HandleSpecialAttack1() override;
    void HandleSpecialAttack2() override;
    void DoAttack() override;
    // Ends a charge too: a dead Ghoul does not slide on.
    void Die(const std::string& DamagingPlayerId) override;

    // Animation events: the melee victim takes NormalAttackDamage / BiteDamage.
    void Attack();
    void BiteAttack();
    void ThrowObject();
    void Charge();
    void EndCharge();
    // From the charge collider's trigger: the player takes the charge's damage and the charge ends; other
    // enemies and triggers are passed through; anything solid ends it.
    void OnChargeContact(engine::Collider& other);

protected:
    void OnEnabled() override;
    void OnPhysicsStep() override;

private:
    void DamageMeleeVictim(int damage);
    void SetCloudActive(bool active);
    void SetChargeParts(bool charging);
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
