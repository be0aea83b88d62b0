/*
 * Runs a boss as a state machine in which SetActiveState raises an event and the handler
 * subscribed at creation does the work. Leaving the chase stops both the chaser and the agent and,
 * except for special attacks, fires an animator trigger; StartChasing brings everything back.
 * Attacks carries the progress towards combos: CountComboAttack raises it, entering CHASE clears
 * it, and EndAttack carries it across that clearing.
 */
#include "enemies/bosses/BaseBoss.h"

#include "core/DifficultyMultiplier.h"
#include "core/GlobalGameVariables.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/BossRangedAttackRadius.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

namespace {
Model::Difficulty CurrentDifficulty() {
    return Dunmarch::Utility::GlobalGameVariables::Instance().Difficulty;
}
}  // namespace

void BaseBoss::OnCreate() {
    Enemy::OnCreate();
    // Subscribed before the first SetActiveState so that the handler sees that change as well.
    OnActiveStateChanged.Subscribe(
        [this](State oldState, State newState) { HandleActiveStateChanged(oldState, newState); });
    SetActiveState(State::CHASE);
}

// The event is raised while m_ActiveState still holds the old state, so listeners must use the
// arguments. A nested SetActiveState call from a listener would be overwritten by the assignment
// that follows. Setting the current state again also raises the event.
void BaseBoss::SetActiveState(State newState) {
    const State oldState = m_ActiveState;
    if (!OnActiveStateChanged.IsEmpty())
        OnActiveStateChanged.Invoke(oldState, newState);
    m_ActiveState = newState;
}

void BaseBoss::HandleActiveStateChanged(State oldState, State newState) {
    // Repeating a state neither fires its trigger a second time nor clears the attack count.
    if (oldState == newState)
        return;
    if (newState == State::CHASE) {
        Attacks = 0;
        return;
    }
    StopChaseAndAgent();
    // A special attack has no trigger in TriggerOf, so returning here avoids the warning below.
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

// Both steps are needed. A stopped chaser leaves the agent walking to its last destination, and a
// disabled agent alone would be enabled again by the next step of the chase loop.
void BaseBoss::StopChaseAndAgent() {
    if (NavMeshAgentFollowTarget* chaser = FollowTarget.Get())
        chaser->StopChasing();
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->SetEnabled(false);
}

// The strings have to match the trigger names in the boss's animator. CHASE and SPECIAL_ATTACK
// have no entry because the handler returns before asking for them.
const char* BaseBoss::TriggerOf(State state) {
    switch (state) {
        case State::SPAWN:
            return "Spawn";
        case State::ATTACK:
            return "Attack";
        case State::ATTACK2:
            return "Attack2";
        case State::ATTACK3:
            return "Attack3";
        case State::COMBO:
            return "Combo";
        case State::FULL_COMBO:
            return "FullCombo";
        case State::DIE:
            return "Die";
        default:
            return nullptr;
    }
}

const char* BaseBoss::NameOf(State state) {
    switch (state) {
        case State::SPAWN:
            return "SPAWN";
        case State::CHASE:
            return "CHASE";
        case State::ATTACK:
            return "ATTACK";
        case State::ATTACK2:
            return "ATTACK2";
        case State::ATTACK3:
            return "ATTACK3";
        case State::COMBO:
            return "COMBO";
        case State::FULL_COMBO:
            return "FULL_COMBO";
        case State::DIE:
            return "DIE";
        case State::SPECIAL_ATTACK:
            return "SPECIAL_ATTACK";
    }
    return "UNKNOWN";
}

// The agent is enabled first because the chaser ignores a disabled one when it sends the first
// destination.
void BaseBoss::StartChasing() {
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->SetEnabled(true);
    if (NavMeshAgentFollowTarget* chaser = FollowTarget.Get())
        chaser->StartChasing();
    SetActiveState(State::CHASE);
}

void BaseBoss::StartChasingAfter(float delay) {
    Invoke(START_CHASING_METHOD_NAME, delay, [this] { StartChasing(); });
}

void BaseBoss::EndAttack(int /*AttackNumber*/) {
    // Every attack animation ends here: resetting the count would keep a boss from ever reaching its
    // combos. The count starts over when the boss breaks off (victim gone, out of reach, a special).
    const int attacks = Attacks;
    // This passes through CHASE, whose handler sets Attacks to 0, hence the copy taken before and
    // restored after.
    StartChasing();
    Attacks = attacks;
}

bool BaseBoss::IsSpecialAttack1Allowed() {
    return CurrentDifficulty() != Model::Difficulty::Classic;
}

bool BaseBoss::IsSpecialAttack2Allowed() {
    const Model::Difficulty difficulty = CurrentDifficulty();
    return difficulty != Model::Difficulty::Classic && difficulty != Model::Difficulty::Hard;
}

// Classic runs neither handler, Hard only the first, and other difficulties run both in this
// order.
void BaseBoss::SetupSpecialAttacks() {
    if (IsSpecialAttack1Allowed())
        HandleSpecialAttack1();
    if (IsSpecialAttack2Allowed())
        HandleSpecialAttack2();
}

// Reverses the disabling of the two radii done in Die.
void BaseBoss::EnableCollider() {
    Enemy::EnableCollider();
    if (BossRangedAttackRadius* ranged = RangedAttackRadius.Get())
        ranged->SetEnabled(true);
    if (Bosses::BossAttackRadius* melee = BossAttackRadius.Get())
        melee->SetEnabled(true);
}

void BaseBoss::Die(const std::string& DamagingPlayerId) {
    // Keeps a further lethal hit from running the death steps twice.
    if (IsDead())
        return;
    Enemy::Die(DamagingPlayerId);
    if (BossRangedAttackRadius* ranged = RangedAttackRadius.Get()) {
        ranged->StopAttacking();
        ranged->SetEnabled(false);
    }
    if (Bosses::BossAttackRadius* melee = BossAttackRadius.Get()) {
        melee->StopAttacking();
        melee->SetEnabled(false);
    }
}

// With AttacksBeforeCombo at 3 and a count starting at 0, calls one to three are ordinary, four to
// six are combos, and the seventh passes through COMBO to FULL_COMBO. The count is then 0 + 1 = 1,
// so the next round has only two ordinary attacks. An ordinary attack leaves AttackRate unchanged.
void BaseBoss::CountComboAttack(State ordinaryState, float comboDuration, float fullComboDuration) {
    if (Attacks < AttacksBeforeCombo) {
        SetActiveState(ordinaryState);
    } else {
        // The duration is stored before the state changes, so listeners already see the new
        // AttackRate.
        AttackRate = comboDuration;
        SetActiveState(State::COMBO);
        if (Attacks >= 2 * AttacksBeforeCombo) {
            AttackRate = fullComboDuration;
            SetActiveState(State::FULL_COMBO);
            Attacks = 0;
        }
    }
    Attacks += 1;
}

void BaseBoss::LookAtAgentDestination() {
    const engine::NavMeshAgent* agent = Agent.Get();
    if (!agent)
        return;
    engine::Vec3 destination = agent->Destination();
    // Using the boss's own height keeps the turn purely horizontal. A destination directly above
    // or below then gives length 0 and no direction to face, which the next test excludes.
    destination.y = GetTransform().Position().y;
    if (engine::math::Magnitude(destination - GetTransform().Position()) > 0.0f)
        GetTransform().LookAt(destination);
}

// Scales the passed configuration in place, so it must be given unscaled values once per set-up; a
// second call would compound the result.
void BaseBoss::ScaleBossStats(EnemyScriptableObject& configuration,
                              const Model::DifficultyMultiplier& multiplier, int Level) {
    LevelAdjustedDifficultyMultiplier = EnemyScriptableObject::MultiplierForLevel(multiplier, Level);
    const Model::DifficultyMultiplier& m = *LevelAdjustedDifficultyMultiplier;
    configuration.Health = EnemyScriptableObject::ScaleUp(configuration.Health, m.HealthMultiplier);
    configuration.Damage = EnemyScriptableObject::ScaleUp(configuration.Damage, m.DamageMultiplier);
    configuration.PointValue = EnemyScriptableObject::ScaleUp(configuration.PointValue, m.PointMultiplier);
    // The multiplier is the fraction added, not a factor: Speed 4 with 0.1 becomes 4.4.
    configuration.Speed = configuration.Speed + configuration.Speed * m.SpeedMultiplier;
    // AttackRate is a duration, so a stronger boss needs a smaller value, unlike the stats above.
    configuration.AttackRate =
        EnemyScriptableObject::ScaleDurationDown(configuration.AttackRate, m.AttackSpeedMultiplier);
}

void BaseBoss::LogConfigurationMismatch(const EnemyScriptableObject& configuration,
                                        const char* expectedType) const {
    engine::Log::Error("Boss " + Name() + " was given the configuration \"" + configuration.Name +
                       "\" of another kind (expected " + expectedType +
                       "); setting it up from its base values and its own defaults");
}

const engine::TypeInfo& BaseBoss::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<BaseBoss, AI::Enemy>("BaseBoss", [](auto& t) {
            t.Field("AttacksBeforeCombo", &BaseBoss::AttacksBeforeCombo);
            t.Field("BossAttackRadius", &BaseBoss::BossAttackRadius);
            t.Field("RangedAttackRadius", &BaseBoss::RangedAttackRadius);
            t.Field("AliveEnemyManager", &BaseBoss::AliveEnemyManager);
            t.Method("StartChasing", &BaseBoss::StartChasing);
            t.Method("EndAttack", &BaseBoss::EndAttack);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
