/*
 * Runs the Spider's set-up, its eggs, bite and web, and its recovery after each attack. Set-up
 * copies the skills, wires them into the attack parts and starts the egg volleys. Bite and web
 * stop the chase, and EndAttack restores radii and chase, so without that call the Spider stays
 * put. The web runs as a chain of timers: HandleSpecialAttack2 waits out the cooldown,
 * TryDoSpitWeb spits or retries, and EndAttack(3) starts the next wait. Whether the web's damage
 * area is active doubles as the flag that holds back bites and jumps.
 */
#include "enemies/bosses/Spider.h"

#include "core/GlobalGameVariables.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/BossKindParts.h"
#include "enemies/bosses/JumpAttackRadius.h"
#include "enemies/bosses/ThrowObjectInRadius.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "player/Attackable.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void Spider::SetupFromScriptableObject(SpiderScriptableObject& c,
                                       const Model::DifficultyMultiplier& difficultyMultiplier, int Level) {
    // The Spider's skills are used as the asset has them: only the base scaling applies.
    Boss::UpdateStatsFromDifficulty(c, difficultyMultiplier, Level);
    AI::Enemy::SetupFromScriptableObject(c);
    Damage = c.Damage;
    // Has to be filled before the steps below: WireSkills and HandleSpecialAttack2 do nothing
    // while the list holds fewer than three skills.
    Skills = c.Skills;
    if (!HasSkills())
        engine::Log::Error(
            engine::Format("Spider {0} needs {1} skills (eggs, jump, web) but its "
                           "configuration has {2}; it neither "
                           "spits webs nor deals landing damage",
                           c.Name, SpiderScriptableObject::SKILL_COUNT, static_cast<int>(Skills.size())));
    SetupSpecialAttacks();
    WireSkills();
    // Every spawn lays eggs, a Spider reused from its pool too.
    if (Throwables::ThrowObjectInRadius* thrower = ThrowObjectInRadius.Get())
        thrower->SetEnabled(true);
    StartRoutine(ThrowEggs());
    // This is what ends the volleys: it disables the thrower, and ThrowEggs stops at its next
    // check of that flag.
    Invoke(DISABLE_THROW_OBJECT_METHOD_NAME, SPAWN_ANIMATION_TIME, [this] { DisableThrowObjectInRadius(); });
}

void Spider::WireSkills() {
    if (!HasSkills())
        return;
    const auto& jump = Skills[SpiderScriptableObject::JUMP_SKILL];
    const auto& web = Skills[SpiderScriptableObject::WEB_SKILL];
    if (AI::JumpAttackRadius* radius = JumpAttackRadius.Get())
        radius->JumpCooldown = jump.Cooldown;
    if (AI::ConstantAreaDamage* area = WebDamageArea.Get()) {
        area->DamagePerSecond = web.Damage;
        if (auto* slow = area->GetGameObject().GetComponent<AI::SlowableArea>())
            slow->SlowAmount = web.SlowAmount;
    }
    if (Throwables::ThrowObjectInRadius* thrower = ThrowObjectInRadius.Get())
        thrower->NumberToThrow = Skills[SpiderScriptableObject::EGG_SKILL].Count;
}

void Spider::OnEnabled() {
    Boss::OnEnabled();
    // A Spider that died with its web out or in a leap comes back with its radii and no web.
    SetWebOut(false);
    // The jump radius stays off until HandleSpecialAttack1 or EndAttack switches it on.
    SetRadiiActive(true, false);
}

engine::Routine Spider::ThrowEggs() {
    co_await engine::wait::Seconds{EGG_VOLLEY_INTERVAL};
    while (true) {
        Throwables::ThrowObjectInRadius* thrower = ThrowObjectInRadius.Get();
        if (!thrower || !thrower->Enabled())
            co_return;
        // The volley size is the numeric difficulty plus one, so a value of 2 gives three eggs.
        // The egg skill's Count goes to NumberToThrow and is not read here.
        const int eggs = static_cast<int>(Dunmarch::Utility::GlobalGameVariables::Instance().Difficulty) + 1;
        ThrowVolley(thrower, eggs, engine::math::kUp, xRandomness, zRandomness, EGG_FORCE);
        co_await engine::wait::Seconds{EGG_VOLLEY_INTERVAL};
    }
}

void Spider::DisableThrowObjectInRadius() {
    if (Throwables::ThrowObjectInRadius* thrower = ThrowObjectInRadius.Get())
        thrower->SetEnabled(false);
}

void Spider::HandleSpecialAttack1() {
    SetRadiiActive(true, true);
}

void Spider::HandleSpecialAttack2() {
    // Called again from EndAttack(3), so the cooldown counts from the end of one web to the first
    // try of the next.
    if (HasSkills())
        Invoke(TRY_DO_SPIT_WEB, Skills[SpiderScriptableObject::WEB_SKILL].Cooldown,
               [this] { TryDoSpitWeb(); });
}

bool Spider::IsWebOut() const {
    const AI::ConstantAreaDamage* area = WebDamageArea.Get();
    return area && area->IsActiveAndEnabled();
}

void Spider::SetWebOut(bool out) {
    SetPartActive(*this, WebDamageArea.Get(), out);
    SetPartActive(*this, SlowArea.Get(), out);
}

void Spider::SetRadiiActive(bool melee, bool jump) {
    if (Bosses::BossAttackRadius* radius = BossAttackRadius.Get())
        radius->GetGameObject().SetActive(melee);
    if (AI::JumpAttackRadius* radius = JumpAttackRadius.Get())
        radius->GetGameObject().SetActive(jump);
}

float Spider::DistanceToChasedPlayer() const {
    const engine::GameObject* target = ChasedTarget(*this);
    // Infinity for a missing target fails the range test in TryDoSpitWeb, which therefore needs no
    // null check of its own.
    return target ? engine::math::Distance(GetTransform().Position(), target->GetTransform().Position())
                  : std::numeric_limits<float>::infinity();
}

void Spider::TryDoSpitWeb() {
    const engine::NavMeshAgent* agent = Agent.Get();
    // Returning without a new Invoke ends the chain of tries for a dead Spider.
    if (IsDead())
        return;
    // The agent is disabled during a leap, so a web that comes due in the air waits and is tried
    // again a second later, as it is when the player is out of range.
    if (!agent || !agent->Enabled() || DistanceToChasedPlayer() > WEB_RANGE) {
        Invoke(TRY_DO_SPIT_WEB, RETRY_DELAY, [this] { TryDoSpitWeb(); });
        return;
    }
    SetActiveState(State::ATTACK3);
    StopChaseAndAgent();
    if (engine::ParticleSystem* effect = SpitWebParticleSystem.Get())
        effect->Play();
    SetWebOut(true);
    SetRadiiActive(false, false);
}

void Spider::DoAttack() {
    // A bite requested while the web is out is dropped, whereas DoJumpAttack puts a jump off.
    if (IsWebOut() || IsDead())
        return;
    LookAtAgentDestination();
    SetActiveState(State::ATTACK);
    StopChaseAndAgent();
    if (Dunmarch::Attackable* victim = VictimOf(BossAttackRadius.Get()))
        victim->TakeDamage(Damage);
}

void Spider::EndAttack(int AttackNumber) {
    if (IsDead())
        return;
    switch (AttackNumber) {
        case 1:
            // The bite dealt its damage in DoAttack, so only the common recovery below is left.
            break;
        case 2:
            if (Dunmarch::Attackable* victim = VictimOf(JumpAttackRadius.Get()); victim && HasSkills())
                victim->TakeDamage(Skills[SpiderScriptableObject::JUMP_SKILL].Damage);
            LandOnNavMesh();
            break;
        case 3:
            if (engine::ParticleSystem* effect = SpitWebParticleSystem.Get())
                effect->Stop();
            SetWebOut(false);
            HandleSpecialAttack2();
            break;
        default:
            engine::Log::Error(engine::Format("Attack Number {0} is not configured!", AttackNumber));
            break;
    }
    // Reached for an unknown attack number too, so a wrong animation event is logged but still
    // lets the Spider recover.
    SetRadiiActive(true, IsSpecialAttack1Allowed());
    StartChasing();
}

void Spider::Die(const std::string& DamagingPlayerId) {
    if (IsDead())
        return;
    Boss::Die(DamagingPlayerId);
    // A leap left running would go on moving the dead Spider and enable its agent again at the
    // end.
    StopRoutine(JumpCoroutine);
    SetWebOut(false);
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
