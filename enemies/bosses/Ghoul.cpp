/*
 * Runs the Ghoul's set-up, melee hits, throws and death; the charge's movement is defined
 * elsewhere in the class. Set-up scales the configuration, copies it into the Ghoul's fields and
 * then starts the specials. Each special is a single delayed call that arms its own successor when
 * it is done. The active state is shared between them: SPECIAL_ATTACK means that a charge is under
 * way, and both the throw and the death look at it.
 */
#include "enemies/bosses/Ghoul.h"

#include "core/DifficultyMultiplier.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/BossKindParts.h"
#include "enemies/bosses/ThrowObjectInRadius.h"
#include "engine/animation/Animator.h"
#include "engine/base/JsonMath.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

// The calls capture this, and the list keeps the addresses of the two members, so a Ghoul must
// stay where it was constructed.
Ghoul::Ghoul() {
    m_Specials.Add(ThrowSpecial, [this] { ThrowObject(); });
    m_Specials.Add(ChargeSpecial, [this] { Charge(); });
}

void Ghoul::UpdateStatsFromDifficulty(GhoulScriptableObject& c, const Model::DifficultyMultiplier& multiplier,
                                      int Level) {
    BossWithTimedSpecials::UpdateStatsFromDifficulty(c, multiplier, Level);
    // Without a level multiplier the Ghoul's own values stay as configured.
    if (!LevelAdjustedDifficultyMultiplier)
        return;
    const Model::DifficultyMultiplier& m = *LevelAdjustedDifficultyMultiplier;
    c.DamageCloudBaseDPS = EnemyScriptableObject::ScaleUp(c.DamageCloudBaseDPS, m.DamageMultiplier);
    c.NormalAttackDamage = EnemyScriptableObject::ScaleUp(c.NormalAttackDamage, m.DamageMultiplier);
    c.BiteDamage = EnemyScriptableObject::ScaleUp(c.BiteDamage, m.DamageMultiplier);
    // Durations and delays shrink as the attack speed rises, while damages and the number of
    // thrown objects grow.
    c.ComboAttackSpeed =
        EnemyScriptableObject::ScaleDurationDown(c.ComboAttackSpeed, m.AttackSpeedMultiplier);
    c.FullComboAttackSpeed =
        EnemyScriptableObject::ScaleDurationDown(c.FullComboAttackSpeed, m.AttackSpeedMultiplier);
    c.ThrowDelay = EnemyScriptableObject::ScaleDurationDown(c.ThrowDelay, m.AttackSpeedMultiplier);
    c.ChargeDelay = EnemyScriptableObject::ScaleDurationDown(c.ChargeDelay, m.AttackSpeedMultiplier);
    c.ObjectsToThrow = EnemyScriptableObject::ScaleUp(c.ObjectsToThrow, m.SpawnRateMultiplier);
}

void Ghoul::SetupFromScriptableObject(GhoulScriptableObject& c,
                                      const Model::DifficultyMultiplier& difficultyMultiplier, int Level) {
    // Scaling changes c in place and has to come first, since all the copies below read from c.
    // The configuration must therefore be one that this Ghoul may alter; passing the same one
    // twice would scale it twice.
    UpdateStatsFromDifficulty(c, difficultyMultiplier, Level);
    AI::Enemy::SetupFromScriptableObject(c);
    if (AI::ConstantAreaDamage* cloud = DamageCloud.Get())
        cloud->DamagePerSecond = c.DamageCloudBaseDPS;
    NormalAttackDamage = c.NormalAttackDamage;
    BiteDamage = c.BiteDamage;
    ComboAttackDuration = c.ComboAttackSpeed;
    FullComboAttackDuration = c.FullComboAttackSpeed;
    ThrowDelay = c.ThrowDelay;
    ObjectsToThrow = c.ObjectsToThrow;
    ChargeDelay = c.ChargeDelay;
    SetCloudActive(true);
    // Comes last because the special attack handlers arm with ThrowDelay and ChargeDelay, which
    // must hold the scaled values by then.
    SetupSpecialAttacks();
}

void Ghoul::OnEnabled() {
    BossWithTimedSpecials::OnEnabled();
    // A Ghoul that is enabled again after a death or a broken-off charge starts with its melee
    // radius on, its charge collider off and its cloud back.
    SetChargeParts(false);
    SetCloudActive(true);
}

void Ghoul::Die(const std::string& DamagingPlayerId) {
    if (IsDead())
        return;
    // The death stops the radii, which already sets CHASE.
    const bool charging = IsCharging();
    BossWithTimedSpecials::Die(DamagingPlayerId);
    // EndCharge is not used here, as it would start the chase and arm the next charge for a dead
    // Ghoul.
    if (charging) {
        SetChargeParts(false);
        SetActiveState(State::CHASE);
    }
    SetCloudActive(false);
}

void Ghoul::SetCloudActive(bool active) {
    SetPartActive(*this, DamageCloud.Get(), active);
}

void Ghoul::DoAttack() {
    LookAtAgentDestination();
    CountComboAttack(State::ATTACK, ComboAttackDuration, FullComboAttackDuration);
}

void Ghoul::DamageMeleeVictim(int damage) {
    if (IsDead())
        return;
    // The victim is looked up when the hit lands, not when the attack began, so a swing does
    // nothing if the radius has no victim by then.
    if (Dunmarch::Attackable* victim = VictimOf(BossAttackRadius.Get()))
        victim->TakeDamage(damage);
}

void Ghoul::Attack() {
    DamageMeleeVictim(NormalAttackDamage);
}

void Ghoul::BiteAttack() {
    DamageMeleeVictim(BiteDamage);
}

void Ghoul::HandleSpecialAttack1() {
    m_Specials.Arm(*this, ThrowSpecial, ThrowDelay);
}

void Ghoul::HandleSpecialAttack2() {
    m_Specials.Arm(*this, ChargeSpecial, ChargeDelay);
}

void Ghoul::ThrowObject() {
    // Going on would set CHASE below, and IsCharging would turn false with the charge parts still
    // switched on. A throw due 0.4 s into a charge of 2.5 s tries again at 1.4 s and 2.4 s and is
    // thrown at 3.4 s.
    if (IsCharging()) {
        m_Specials.Arm(*this, ThrowSpecial, THROW_RETRY_DELAY);
        return;
    }
    StopChaseAndAgent();
    if (engine::Animator* model = animator.Get())
        model->SetTrigger("ThrowObject");
    ThrowVolley(ThrowObjectInRadius.Get(), ObjectsToThrow, ThrowObjectDirection, xRandomness, zRandomness,
                Force);
    SetActiveState(State::CHASE);
    StartChasingAfter(CHASE_AFTER_THROW_DELAY);
    // The delay counts from the actual throw, so a postponed throw shifts all later ones: with a
    // ThrowDelay of 10, a throw at 3.4 s is followed by one due at 13.4 s.
    m_Specials.Arm(*this, ThrowSpecial, ThrowDelay);
}

const engine::TypeInfo& Ghoul::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<Ghoul, BaseBoss>("Ghoul", [](auto& t) {
        t.Field("DamageCloud", &Ghoul::DamageCloud);
        t.Field("ComboAttackDuration", &Ghoul::ComboAttackDuration);
        t.Field("FullComboAttackDuration", &Ghoul::FullComboAttackDuration);
        t.Field("ThrowObjectInRadius", &Ghoul::ThrowObjectInRadius);
        t.Field("ChargeCollider", &Ghoul::ChargeCollider);
        t.Field("ThrowObjectDirection", &Ghoul::ThrowObjectDirection);
        t.Field("xRandomness", &Ghoul::xRandomness);
        t.Field("zRandomness", &Ghoul::zRandomness);
        t.Field("Force", &Ghoul::Force);
        t.Field("NormalAttackDamage", &Ghoul::NormalAttackDamage);
        t.Field("BiteDamage", &Ghoul::BiteDamage);
        t.Field("ObjectsToThrow", &Ghoul::ObjectsToThrow);
        t.Field("ThrowDelay", &Ghoul::ThrowDelay);
        t.Field("ChargeDelay", &Ghoul::ChargeDelay);
        t.Field("ChargeMoveSpeed", &Ghoul::ChargeMoveSpeed);
        t.Method("Attack", &Ghoul::Attack);
        t.Method("BiteAttack", &Ghoul::BiteAttack);
        t.Method("ThrowObject", &Ghoul::ThrowObject);
        t.Method("Charge", &Ghoul::Charge);
        t.Method("EndCharge", &Ghoul::EndCharge);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
