#include "enemies/bosses/Vampire.h"

#include <cmath>

#include "core/DifficultyMultiplier.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/BossKindParts.h"
#include "enemies/bosses/JumpAttackRadius.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/Attackable.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

Vampire::Vampire() {
    m_Specials.Add(EnrageSpecial, [this] { Enrage(); });
    m_Specials.Add(StopEnrageSpecial, [this] { StopEnrage(); });
}

void Vampire::UpdateStatsFromDifficulty(VampireScriptableObject& c,
                                        const Model::DifficultyMultiplier& multiplier, int Level) {
    BossWithTimedSpecials::UpdateStatsFromDifficulty(c, multiplier, Level);
    if (!LevelAdjustedDifficultyMultiplier)
        return;
    const Model::DifficultyMultiplier& m = *LevelAdjustedDifficultyMultiplier;
    // Truncated, unlike the other damages, which round up.
    const float bite = static_cast<float>(c.BiteDamage);
    c.BiteDamage = static_cast<int>(bite + bite * m.DamageMultiplier);
    c.ComboAttackSpeed =
        EnemyScriptableObject::ScaleDurationDown(c.ComboAttackSpeed, m.AttackSpeedMultiplier);
    c.FullComboAttackSpeed =
        EnemyScriptableObject::ScaleDurationDown(c.FullComboAttackSpeed, m.AttackSpeedMultiplier);
    c.JumpCooldown = EnemyScriptableObject::ScaleDurationDown(c.JumpCooldown, m.AttackSpeedMultiplier);
    c.EnrageCooldown = EnemyScriptableObject::ScaleDurationDown(c.EnrageCooldown, m.AttackSpeedMultiplier);
    c.EnrageDuration = EnemyScriptableObject::ScaleDurationDown(c.EnrageDuration, m.AttackSpeedMultiplier);
}

void Vampire::SetupFromScriptableObject(VampireScriptableObject& c,
                                        const Model::DifficultyMultiplier& difficultyMultiplier, int Level) {
    UpdateStatsFromDifficulty(c, difficultyMultiplier, Level);
    AI::Enemy::SetupFromScriptableObject(c);
    BiteDamage = c.BiteDamage;
    Damage = c.Damage;
    JumpAttackDamage = c.JumpAttackDamage;
    ComboAttackDuration = c.ComboAttackSpeed;
    FullComboAttackDuration = c.FullComboAttackSpeed;
    JumpCooldown = c.JumpCooldown;
    EnrageCooldown = c.EnrageCooldown;
    EnrageDuration = c.EnrageDuration;
    SetupSpecialAttacks();
}

void Vampire::OnEnabled() {
    BossWithTimedSpecials::OnEnabled();
    // A Vampire that died enraged comes back calm (its heal share halved again), and without its jump
    // until the set-up arms it: pooled bosses outlive a match and its difficulty.
    if (IsEnraged)
        SetEnraged(false);
    if (AI::JumpAttackRadius* radius = JumpAttackRadius.Get())
        radius->GetGameObject().SetActive(false);
}

void Vampire::HandleActiveStateChanged(State oldState, State newState) {
    if (!IsEnraged) {
        BaseBoss::HandleActiveStateChanged(oldState, newState);
        return;
    }
    if (oldState == newState)
        return;
    if (newState == State::CHASE) {
        Attacks = 0;
        return;
    }
    if (newState == State::SPECIAL_ATTACK)
        return;
    const char* trigger = TriggerOf(newState);
    if (!trigger) {
        engine::Log::Warning(engine::Format(WARNING_FORMAT, NameOf(newState), Name()));
        return;
    }
    if (engine::Animator* model = animator.Get())
        model->SetTrigger(trigger);
}

void Vampire::DoAttack() {
    LookAtAgentDestination();
    const State ordinary = engine::Random::Shared().Value() > 0.5f ? State::ATTACK2 : State::ATTACK;
    CountComboAttack(ordinary, ComboAttackDuration, FullComboAttackDuration);
}

void Vampire::HitMeleeVictim(int damage) {
    if (IsDead())
        return;
    Dunmarch::Attackable* victim = VictimOf(BossAttackRadius.Get());
    if (!victim)
        return;
    victim->TakeDamage(damage);
    Heal(damage);
}

void Vampire::Attack() {
    HitMeleeVictim(Damage);
}

void Vampire::BiteAttack() {
    HitMeleeVictim(BiteDamage);
}

void Vampire::JumpAttack() {
    AI::JumpAttackRadius* radius = JumpAttackRadius.Get();
    Dunmarch::Attackable* victim = VictimOf(radius);
    if (!victim || IsDead())
        return;
    victim->TakeDamage(JumpAttackDamage);
    Heal(JumpAttackDamage);
    radius->EndJumpAttack();
}

void Vampire::Heal(int Damage) {
    if (IsDead())
        return;
    CurrentHealth = std::min(CurrentHealth + std::floor(HealPercent * static_cast<float>(Damage)),
                             static_cast<float>(health));
    if (::QuarnSoftware::UI::Utility::SimpleProgressBar* bar = HealthProgressBar.Get(); bar && health > 0)
        bar->SetProgressImmediate(CurrentHealth / static_cast<float>(health));
}

void Vampire::HandleSpecialAttack1() {
    if (AI::JumpAttackRadius* radius = JumpAttackRadius.Get()) {
        radius->GetGameObject().SetActive(true);
        radius->JumpCooldown = JumpCooldown;
    }
}

void Vampire::HandleSpecialAttack2() {
    m_Specials.Arm(*this, EnrageSpecial, EnrageCooldown);
}

void Vampire::SetEnraged(bool enraged) {
    const float sign = enraged ? 1.0f : -1.0f;
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->Speed += sign * ENRAGE_SPEED_BONUS;
    IsEnraged = enraged;
    AttackRate *= enraged ? 0.5f : 2.0f;
    HealPercent *= enraged ? 2.0f : 0.5f;
    if (engine::ParticleSystem* effect = EnrageParticleSystem.Get()) {
        if (enraged)
            effect->Play();
        else
            effect->Stop();
    }
}

void Vampire::Enrage() {
    SetEnraged(true);
    if (engine::Animator* model = animator.Get())
        model->SetTrigger("Enrage");
    m_Specials.Arm(*this, StopEnrageSpecial, EnrageDuration);
}

void Vampire::StopEnrage() {
    SetEnraged(false);
    m_Specials.Arm(*this, EnrageSpecial, EnrageCooldown);
}

void Vampire::DoJumpAttack(const engine::Vec3& Position) {
    if (IsDead())
        return;
    SetActiveState(State::ATTACK3);
    StopRoutine(JumpCoroutine);
    JumpCoroutine = StartRoutine(Jump(Position));
}

engine::Routine Vampire::Jump(engine::Vec3 target) {
    engine::NavMeshAgent* agent = Agent.Get();
    const engine::Vec3 start = GetTransform().Position();
    const engine::Vec3 end = LeapLandingPoint(start, target, agent ? agent->BaseOffset : 0.0f);
    const float agentSpeed = agent ? agent->Speed : Speed;
    if (agent)
        agent->SetEnabled(false);
    for (float t = 0; t < 1;) {
        GetTransform().SetPosition(engine::math::Lerp(start, end, t) +
                                   engine::math::kUp * JumpCurve.Evaluate(t));
        t = AdvanceLeap(t, GetWorld().Time().DeltaTime(), JumpSpeed);
        co_await engine::wait::NextFrame{};
    }
    GetTransform().SetPosition(end + engine::math::kUp * JumpCurve.Evaluate(1));
    if ((agent = Agent.Get())) {
        agent->SetEnabled(true);
        if (agentSpeed < MinimumSpeed)
            agent->Speed = MinimumSpeed;
    }
}

void Vampire::Die(const std::string& DamagingPlayerId) {
    if (IsDead())
        return;
    BossWithTimedSpecials::Die(DamagingPlayerId);
    StopRoutine(JumpCoroutine);
}

const engine::TypeInfo& Vampire::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Vampire, BaseBoss>("Vampire", [](auto& t) {
            t.Field("JumpAttackDamage", &Vampire::JumpAttackDamage);
            t.Field("BiteDamage", &Vampire::BiteDamage);
            t.Field("ComboAttackDuration", &Vampire::ComboAttackDuration);
            t.Field("FullComboAttackDuration", &Vampire::FullComboAttackDuration);
            t.Field("JumpCooldown", &Vampire::JumpCooldown);
            t.Field("JumpSpeed", &Vampire::JumpSpeed);
            t.Field("HealPercent", &Vampire::HealPercent);
            t.Field("EnrageCooldown", &Vampire::EnrageCooldown);
            t.Field("EnrageDuration", &Vampire::EnrageDuration);
            t.Field("JumpCurve", &Vampire::JumpCurve);
            t.Field("JumpAttackRadius", &Vampire::JumpAttackRadius);
            t.Field("EnrageParticleSystem", &Vampire::EnrageParticleSystem);
            t.Method("Attack", &Vampire::Attack);
            t.Method("BiteAttack", &Vampire::BiteAttack);
            t.Method("JumpAttack", &Vampire::JumpAttack);
            t.Method("Enrage", &Vampire::Enrage);
            t.Method("StopEnrage", &Vampire::StopEnrage);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
