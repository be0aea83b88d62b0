#pragma once
// The part of every boss that does not depend on its configuration type: a state machine whose
// changes drive the animator and stop the chase, the count of consecutive attacks for combos, the
// two difficulty-gated special attacks and the boss radii. See Boss.h for how a kind plugs in.
//
//   created: ActiveState CHASE (raised from SPAWN) -> set-up by the boss spawner -> 4 s later
//   EnableCollider (collider, melee and ranged radius on) -> a radius calls DoAttack -> the kind
//   sets an attack state (animator trigger, chase stopped) -> its animation calls EndAttack ->
//   StartChasing (agent on, chaser on, CHASE) ... -> Die (Enemy death, radii stopped and off).

#include <functional>
#include <memory>
#include <string>

#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "engine/base/Event.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::Model {
class DifficultyMultiplier;
}

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class BossAttackRadius;
class BossRangedAttackRadius;

class BaseBoss : public AI::Enemy {
    DUNMARCH_COMPONENT(BaseBoss)
public:
    enum class State {
        SPAWN = 0,
        CHASE = 1,
        ATTACK = 2,
        ATTACK2 = 3,
        ATTACK3 = 4,
        COMBO = 5,
        FULL_COMBO = 6,
        DIE = 7,
        SPECIAL_ATTACK = 8
    };
    // (old state, new state)
    using ActiveStateChanged = engine::Event<State, State>;

    static constexpr const char* WARNING_FORMAT = "Missing State case for {0} on {1}";
    static constexpr const char* START_CHASING_METHOD_NAME = "StartChasing";

    // Ordinary attacks before a combo.
    int AttacksBeforeCombo = 2;
    // Scene; either may be empty.
    engine::Handle<Bosses::BossAttackRadius> BossAttackRadius;
    engine::Handle<Bosses::BossRangedAttackRadius> RangedAttackRadius;
    // Attacks since the boss last broke off (a CHASE written by a radius, a special or StartChasing);
    // the return to chasing at the end of an attack animation keeps it.
    int Attacks = 0;
    // Written by the boss's scaling (Boss<T>::UpdateStatsFromDifficulty); the adds scale from it.
    // Empty until the first set-up.
    std::shared_ptr<Model::DifficultyMultiplier> LevelAdjustedDifficultyMultiplier;
    ActiveStateChanged OnActiveStateChanged;
    // Set by the boss spawner; the adds register here. May be empty (adds then register nowhere).
    engine::Handle<Dunmarch::AliveEnemyManager> AliveEnemyManager;

    State ActiveState() const { return m_ActiveState; }
    // Raises OnActiveStateChanged(old, new) when it has subscribers, then stores the state.
    void SetActiveState(State newState);

    // Back to chasing: agent on, chaser started at once, CHASE. Also the delayed "StartChasing".
    void StartChasing();
    // Delayed call "StartChasing" after delay seconds.
    void StartChasingAfter(float delay);

    // At the end of every set-up: special 1 from Hard upwards, special 2 on Nightmare and Challenge.
    virtual void SetupSpecialAttacks();
    virtual void HandleSpecialAttack1() = 0;
    virtual void HandleSpecialAttack2() = 0;
    // Subscribed to OnActiveStateChanged when created; see the .cpp for the rules.
    virtual void HandleActiveStateChanged(State oldState, State newState);
    // Animation event at the end of an attack animation: back to chasing, keeping the combo count.
    virtual void EndAttack(int AttackNumber);
    // Called by the boss radii when an attack is due.
    virtual void DoAttack() = 0;

    // The boss spawner's entry, whatever the configuration type: Boss<T> checks the copy's type and
    // runs the kind's SetupFromScriptableObject(T&, multiplier, Level).
    virtual void SetupFromBossConfiguration(EnemyScriptableObject& configuration,
                                            const Model::DifficultyMultiplier& difficultyMultiplier,
                                            int Level) = 0;

    void EnableCollider() override;
    // The Enemy death sequence, then both boss radii stop attacking and are disabled.
    void Die(const std::string& DamagingPlayerId) override;

    // Whether the current difficulty (GlobalGameVariables::Difficulty) arms each special.
    static bool IsSpecialAttack1Allowed();
    static bool IsSpecialAttack2Allowed();
    // The animator trigger of a state; nullptr for SPECIAL_ATTACK and for values without one.
    static const char* TriggerOf(State state);
    static const char* NameOf(State state);

    using AI::Enemy::SetupFromScriptableObject;

protected:
    BaseBoss() = default;
    void OnCreate() override;

    // Combo counting for the kinds that combo (Ghoul, Mummy, Vampire): below AttacksBeforeCombo the
    // ordinary state, then COMBO with AttackRate = comboDuration, and from 2 x AttacksBeforeCombo
    // FULL_COMBO with AttackRate = fullComboDuration and the count back to 0; the count then grows
    // by one.
    void CountComboAttack(State ordinaryState, float comboDuration, float fullComboDuration);
    // Turns the boss about the vertical axis to face the agent's destination (when it has one).
    void LookAtAgentDestination();
    // Stops the chaser's routines and disables the agent.
    void StopChaseAndAgent();

    // The base scaling of Boss<T>: LevelAdjustedDifficultyMultiplier for Level (round 1 as round 0),
    // then health, damage and points rounded up, speed up, attack interval down (never below
    // EnemyScriptableObject::MIN_SCALED_DURATION). Experience is not scaled.
    void ScaleBossStats(EnemyScriptableObject& configuration, const Model::DifficultyMultiplier& multiplier,
                        int Level);
    // Logged when the spawner hands a configuration of another type than the kind's.
    void LogConfigurationMismatch(const EnemyScriptableObject& configuration, const char* expectedType) const;

private:
    State m_ActiveState = State::SPAWN;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
