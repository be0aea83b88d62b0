#pragma once
// A melee boss that heals by a share of the damage it deals. It combos (a random one of two attacks, then
// combos), leaps at distant players along a designer curve from Hard upwards and, on Nightmare and Challenge,
// enrages every EnrageCooldown s for EnrageDuration s: faster, attacking twice as often, healing twice as
// much and still moving while it attacks.
//
// - "Enrage" and "StopEnrage" alternate; a pause cancels the pending one and the resume re-arms it with the
//   time that was left
// - jump (DoJumpAttack): ATTACK3, JumpSpeed s from where it stands to one metre short of the target, raised
//   by JumpCurve(t); the landing damage comes from the jump animation's event

#include "core/Curve.h"
#include "enemies/bosses/Boss.h"
#include "enemies/bosses/BossKindSpecials.h"
#include "enemies/bosses/TimedSpecial.h"
#include "enemies/bosses/VampireScriptableObject.h"
#include "engine/render/ParticleSystem.h"

namespace QuarnSoftware::Dunmarch::AI {
class JumpAttackRadius;
}

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class Vampire : public BossWithTimedSpecials<VampireScriptableObject> {
    DUNMARCH_COMPONENT(Vampire)
public:
    static constexpr const char* ENRAGE_METHOD_NAME = "Enrage";
    static constexpr const char* STOP_ENRAGE_METHOD_NAME = "StopEnrage";
    // Metres per second an enrage adds to the agent's speed.
    static constexpr float ENRAGE_SPEED_BONUS = 1;

    Vampire();

    int JumpAttackDamage = 20;
    int BiteDamage = 15;
    // Seconds; AttackRate during a combo and a full combo.
    float ComboAttackDuration = 1.66f;
    float FullComboAttackDuration = 2.66f;
    // Seconds after the last melee attack before a jump.
    float JumpCooldown = 10;
    // Seconds a jump takes; 0 or less lands at once.
    float JumpSpeed = 0;
    // Share of dealt damage that heals.
    float HealPercent = 0.25f;
    float EnrageCooldown = 20;
    float EnrageDuration = 5;
    // Height of the jump over its course 0..1.
    Model::Curve JumpCurve;
    engine::Handle<AI::JumpAttackRadius> JumpAttackRadius;
    engine::Handle<engine::ParticleSystem> EnrageParticleSystem;
    TimedSpecial EnrageSpecial{ENRAGE_METHOD_NAME};
    TimedSpecial StopEnrageSpecial{STOP_ENRAGE_METHOD_NAME};
    bool IsEnraged = false;
    engine::RoutineHandle JumpCoroutine;

    float ExpectedEnrageTime() const { return EnrageSpecial.ExpectedTime; }
    float ExpectedStopEnrageTime() const { return StopEnrageSpecial.ExpectedTime; }

    void SetupFromScriptableObject(VampireScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& difficultyMultiplier,
                                   int Level) override;
    void UpdateStatsFromDifficulty(VampireScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& multiplier, int Level) override;
    void HandleSpecialAttack1() override;
    void HandleSpecialAttack2() override;
    // While enraged the Vampire keeps chasing through its attack states.
    void HandleActiveStateChanged(State oldState, State newState) override;
    void DoAttack() override;
    void DoJumpAttack(const engine::Vec3& Position) override;
    // The boss death; a jump in the air ends where it is.
    void Die(const std::string& DamagingPlayerId) override;

    // Animation events.
    void Attack();
    void BiteAttack();
    void JumpAttack();
    // Heals floor(HealPercent x Damage), never above the maximum health.
    void Heal(int Damage);
    void Enrage();
    void StopEnrage();

protected:
    void OnEnabled() override;

private:
    void HitMeleeVictim(int damage);
    void SetEnraged(bool enraged);
    engine::Routine Jump(engine::Vec3 target);
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
