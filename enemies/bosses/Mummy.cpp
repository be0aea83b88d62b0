/*
 * Runs the Mummy boss from a configuration that is scaled by difficulty and then copied into
 * fields, which the attacks read from then on. Animation events bring the hits, while timed
 * specials drive the throws and the sandstorm. A throw arms its own successor. The sandstorm
 * alternates between two timers: a successful spawn arms the removal, and the removal arms the
 * next spawn unless the Mummy is dead. Setup has to fill the delays before the specials are armed,
 * and death has to be recorded before the sandstorm is removed.
 */
#include "enemies/bosses/Mummy.h"

#include "core/DifficultyMultiplier.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BossKindParts.h"
#include "enemies/bosses/BossRangedAttackRadius.h"
#include "enemies/bosses/ThrowObjectInRadius.h"
#include "engine/animation/Animator.h"
#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

// Ties each timed special to the method that runs when it comes due; nothing is armed yet. The
// lambdas capture this, so they hold only while the object stays at its address.
Mummy::Mummy() {
    m_Specials.Add(ThrowSpecial, [this] { ThrowObject(); });
    m_Specials.Add(SandstormSpecial, [this] { SpawnSandstorm(); });
    m_Specials.Add(SandstormEndSpecial, [this] { RemoveSandstorm(); });
}

void Mummy::OnCreate() {
    BossWithTimedSpecials::OnCreate();
    CreateSandstormPool();
}

// Prepares the pool that SpawnSandstorm draws from. On an empty path or an unusable template
// ObjectPool stays unset, and the boss fights on without a sandstorm.
void Mummy::CreateSandstormPool() {
    if (SandstormParticleSystem.empty())
        return;
    engine::Template sandstorm = GetWorld().Assets().LoadTemplate(SandstormParticleSystem);
    const nlohmann::json* objects = sandstorm ? &(*sandstorm.document)["objects"] : nullptr;
    // The order of the tests matters: element 0 may be read only once the list is known to exist,
    // to be an array and to hold something. A name is required because the pool is named after the
    // root object.
    if (!objects || !objects->is_array() || objects->empty() || !(*objects)[0].value("name", "").size()) {
        engine::Log::Warning("Sandstorm template \"" + SandstormParticleSystem + "\" of " + Name() +
                             " has no named root object; the Mummy raises no sandstorm");
        return;
    }
    const std::string poolName = (*objects)[0]["name"].get<std::string>() + " Pool";
    ObjectPool = &engine::ObjectPool::GetOrCreate(
        GetWorld(), poolName, sandstorm, {.size = 1, .grow = false, .createAllAtOnce = true, .shared = true});
}

// Scales the configuration in place, so a second call on the same object would scale values that
// are already scaled. The base call comes first because LevelAdjustedDifficultyMultiplier is
// tested right after it; without one, the Mummy's own values stay as configured. Sandstorm delay
// and duration are not scaled here.
void Mummy::UpdateStatsFromDifficulty(MummyScriptableObject& c, const Model::DifficultyMultiplier& multiplier,
                                      int Level) {
    BossWithTimedSpecials::UpdateStatsFromDifficulty(c, multiplier, Level);
    if (!LevelAdjustedDifficultyMultiplier)
        return;
    const Model::DifficultyMultiplier& m = *LevelAdjustedDifficultyMultiplier;
    c.NormalAttackDamage = EnemyScriptableObject::ScaleUp(c.NormalAttackDamage, m.DamageMultiplier);
    c.TopDownAttackDamage = EnemyScriptableObject::ScaleUp(c.TopDownAttackDamage, m.DamageMultiplier);
    c.DamageAuraDPS = EnemyScriptableObject::ScaleUp(c.DamageAuraDPS, m.DamageMultiplier);
    // The combo interval grows with the rounds, unlike every other duration.
    c.ComboAttackSpeed = c.ComboAttackSpeed + c.ComboAttackSpeed * m.AttackSpeedMultiplier;
    // The full combo goes the other way from the line above. With a multiplier of 0.5, a
    // ComboAttackSpeed of 1.66 s becomes 1.66 + 0.83 = 2.49 s, while this duration is scaled down.
    c.FullComboAttackSpeed =
        EnemyScriptableObject::ScaleDurationDown(c.FullComboAttackSpeed, m.AttackSpeedMultiplier);
    c.ObjectsToThrow = EnemyScriptableObject::ScaleUp(c.ObjectsToThrow, m.SpawnRateMultiplier);
    c.ThrowDelay = EnemyScriptableObject::ScaleDurationDown(c.ThrowDelay, m.AttackSpeedMultiplier);
}

// Scaling runs first so that both the Enemy setup and the copies below take the adjusted numbers.
// The caller's configuration is changed by this.
void Mummy::SetupFromScriptableObject(MummyScriptableObject& c,
                                      const Model::DifficultyMultiplier& difficultyMultiplier, int Level) {
    UpdateStatsFromDifficulty(c, difficultyMultiplier, Level);
    AI::Enemy::SetupFromScriptableObject(c);
    Radius = BODY_RADIUS;
    Damage = c.NormalAttackDamage;
    TopDownAttackDamage = c.TopDownAttackDamage;
    ComboAttackDuration = c.ComboAttackSpeed;
    FullComboAttackDuration = c.FullComboAttackSpeed;
    MoveSpeedReductionPercent = c.BandageMovementReductionMultiplier;
    ObjectsToThrow = c.ObjectsToThrow;
    ThrowDelay = c.ThrowDelay;
    // The aura is a separate component with its own damage value, so the scaled figure has to be
    // pushed into it. A Mummy without an aura skips this.
    if (AI::ConstantAreaDamage* aura = DamageAura.Get())
        aura->DamagePerSecond = c.DamageAuraDPS;
    SandstormDelay = c.SandstormDelay;
    SandstormDuration = c.SandstormDuration;
    // Comes last because the special attack handlers read ThrowDelay and SandstormDelay from the
    // fields, not from the configuration. Armed earlier, the first throw and sandstorm would use
    // the previous delays.
    SetupSpecialAttacks();
}

// Picks the state for a plain attack from the running count: ATTACK at 0, ATTACK2 otherwise.
// CountComboAttack gets both combo durations along with it.
void Mummy::DoAttack() {
    CountComboAttack(Attacks == 0 ? State::ATTACK : State::ATTACK2, ComboAttackDuration,
                     FullComboAttackDuration);
}

// Shared by both hit events. The victim is looked up when the event fires, not when the attack
// began, so a player who has left the radius by then takes neither damage nor slow.
void Mummy::HitRangedVictim(int damage) {
    // An animation event can still arrive after death; it must not hurt anyone then.
    if (IsDead())
        return;
    Dunmarch::Attackable* victim = VictimOf(RangedAttackRadius.Get());
    if (!victim)
        return;
    victim->TakeDamage(damage);
    // The player's slow target sits on the player's root, above the body that is attacked.
    SlowTarget = victim->GetGameObject().GetComponentInParent<Dunmarch::Slowable>();
    if (Dunmarch::Slowable* slowable = SlowTarget.Get())
        slowable->GetSlowed(MoveSpeedReductionPercent, true);
}

void Mummy::Attack() {
    HitRangedVictim(Damage);
}

void Mummy::Attack3() {
    HitRangedVictim(TopDownAttackDamage);
}

void Mummy::HandleSpecialAttack1() {
    m_Specials.Arm(*this, ThrowSpecial, ThrowDelay);
}

void Mummy::HandleSpecialAttack2() {
    m_Specials.Arm(*this, SandstormSpecial, SandstormDelay);
}

// Performs a whole throw in one call: the state goes to SPECIAL_ATTACK and back to CHASE before it
// returns, and only the chase movement waits for the delay.
void Mummy::ThrowObject() {
    SetActiveState(State::SPECIAL_ATTACK);
    if (engine::Animator* model = animator.Get())
        model->SetTrigger("ThrowObject");
    ThrowVolley(ThrowObjectInRadius.Get(), ObjectsToThrow, ThrowObjectDirection, xRandomness, zRandomness,
                Force);
    SetActiveState(State::CHASE);
    StartChasingAfter(CHASE_AFTER_THROW_DELAY);
    // Re-arming at the end is what makes the throw repeat. It happens even when there is no
    // throwing component, so the rhythm does not depend on the volley.
    m_Specials.Arm(*this, ThrowSpecial, ThrowDelay);
}

bool Mummy::IsSandstormOut() const {
    const engine::GameObject* sandstorm = SpawnedParticleSystem.Get();
    return sandstorm && sandstorm->ActiveSelf();
}

// Takes the pooled sandstorm and starts its lifetime. On success the spawn special is not re-armed
// here; RemoveSandstorm does that. With a delay of 30 s and a duration of 10 s, storms start at 30
// s and 70 s and end at 40 s and 80 s.
void Mummy::SpawnSandstorm() {
    engine::ObjectPool* pool = ObjectPool.Get();
    // A Mummy without a pool gets null here too and takes the same retry path as one whose
    // sandstorm is still out.
    engine::GameObject* sandstorm =
        pool ? pool->NextFree(GetTransform().Position(), engine::math::kIdentity) : nullptr;
    if (!sandstorm) {
        // Still out (the pool holds one): the next try is one delay later.
        m_Specials.Arm(*this, SandstormSpecial, SandstormDelay);
        return;
    }
    SpawnedParticleSystem = sandstorm;
    m_Specials.Arm(*this, SandstormEndSpecial, SandstormDuration);
}

// Runs from the end timer and from Die, and copes with no sandstorm having been raised: the handle
// is then empty and the remaining steps still apply.
void Mummy::RemoveSandstorm() {
    if (engine::GameObject* sandstorm = SpawnedParticleSystem.Get())
        sandstorm->SetActive(false);
    // A dead Mummy must not arm another sandstorm; without this test the call from Die would
    // restart the cycle.
    if (!IsDead())
        m_Specials.Arm(*this, SandstormSpecial, SandstormDelay);
    // Speed is given back to the player being chased now, who need not be the SlowTarget of the
    // last hit.
    if (Dunmarch::Slowable* slowable = ChasedPlayerSlowable())
        slowable->RegainSpeed();
}

// Searches upwards from the chased object, as HitRangedVictim does from its victim, because the
// slow target sits on the player's root. Null without a target.
Dunmarch::Slowable* Mummy::ChasedPlayerSlowable() const {
    const engine::GameObject* target = ChasedTarget(*this);
    return target ? target->GetComponentInParent<Dunmarch::Slowable>() : nullptr;
}

// The guard keeps a second death call from running the death and the removal again. The base call
// precedes RemoveSandstorm, which checks IsDead to decide whether to re-arm.
void Mummy::Die(const std::string& DamagingPlayerId) {
    if (IsDead())
        return;
    BossWithTimedSpecials::Die(DamagingPlayerId);
    RemoveSandstorm();
}

// Built once, on the first call. The strings are the names by which fields and methods are known
// outside the code, so renaming a member here does not require changing its string, but changing a
// string breaks whatever refers to it.
const engine::TypeInfo& Mummy::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<Mummy, BaseBoss>("Mummy", [](auto& t) {
        t.Field("ComboAttackDuration", &Mummy::ComboAttackDuration);
        t.Field("FullComboAttackDuration", &Mummy::FullComboAttackDuration);
        t.Field("TopDownAttackDamage", &Mummy::TopDownAttackDamage);
        t.Field("MoveSpeedReductionPercent", &Mummy::MoveSpeedReductionPercent);
        t.Field("ThrowObjectInRadius", &Mummy::ThrowObjectInRadius);
        t.Field("SandstormParticleSystem", &Mummy::SandstormParticleSystem);
        t.Field("DamageAura", &Mummy::DamageAura);
        t.Field("ThrowObjectDirection", &Mummy::ThrowObjectDirection);
        t.Field("xRandomness", &Mummy::xRandomness);
        t.Field("zRandomness", &Mummy::zRandomness);
        t.Field("Force", &Mummy::Force);
        t.Field("ObjectsToThrow", &Mummy::ObjectsToThrow);
        t.Field("ThrowDelay", &Mummy::ThrowDelay);
        t.Field("SandstormDelay", &Mummy::SandstormDelay);
        t.Field("SandstormDuration", &Mummy::SandstormDuration);
        t.Method("Attack", &Mummy::Attack);
        t.Method("Attack3", &Mummy::Attack3);
        t.Method("ThrowObject", &Mummy::ThrowObject);
        t.Method("SpawnSandstorm", &Mummy::SpawnSandstorm);
        t.Method("RemoveSandstorm", &Mummy::RemoveSandstorm);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
