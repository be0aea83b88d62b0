#pragma once
// Boss<T>: a boss kind over its own configuration type T (derived from EnemyScriptableObject).
//
// How a concrete boss plugs in (Ghoul, Mummy, Skeleton, Spider, Vampire):
//   - class Ghoul : public Boss<GhoulScriptableObject> with DUNMARCH_COMPONENT(Ghoul); its field
//     table is TypeInfo::MakeDerived<Ghoul, BaseBoss>("Ghoul", ...) (Boss<T> has no fields of its
//     own); methods called by animation events ("Attack", "BiteAttack", "EndAttack" with its int)
//     and by name go into the table with t.Method(...). EndAttack is already in BaseBoss's table.
//   - T has `std::shared_ptr<T> Create() const` (CopyBaseValues, then its own fields) and a field
//     table MakeDerived<T, AI::EnemyScriptableObject>. Register both types with
//     RegisterBossKind<Ghoul>() (BossConfigurations.h) in your own registration function: it adds
//     the boss and its configuration to the type registry and T's Create to the copy table the
//     boss spawner uses (a Boss<T> also adds it when constructed).
//   - Override SetupFromScriptableObject(T&, multiplier, Level), in this order: your
//     UpdateStatsFromDifficulty(config, multiplier, Level) (which first calls
//     Boss<T>::UpdateStatsFromDifficulty, then scales your own fields from
//     *LevelAdjustedDifficultyMultiplier); AI::Enemy::SetupFromScriptableObject(config); copy your
//     fields; SetupSpecialAttacks().
//   - Implement HandleSpecialAttack1/2 (arm timers: TimedSpecial.h gives the due-time pattern that
//     OnPause/OnResume need) and DoAttack (CountComboAttack(...) for combo kinds, else
//     SetActiveState(...)). Override HandleActiveStateChanged only for a different chase rule.
//   - The boss's melee victim is BossAttackRadius->AttackableObject, the ranged one
//     RangedAttackRadius->AttackableObject. Adds: ThrowObjectInRadius, SpawnEnemiesAtLocation,
//     SpawnEnemiesAfterDelay. Leaps: JumpAttackRadius (calls Enemy::DoJumpAttack).
//
// Boss spawner call order per boss: copy (the kind's Create) -> spawner scaling -> pool object ->
// AliveEnemyManager, health bar -> subscriptions -> SetupFromBossConfiguration (this class, then
// the kind's SetupFromScriptableObject) -> chaser -> TakeDamage(0) -> Spawn -> StartChasing(4 s).

#include <memory>
#include <typeinfo>

#include "enemies/EnemyScriptableObject.h"
#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossConfigurations.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

template <class T>
class Boss : public BaseBoss {
public:
    using Configuration = T;

    // The kind's set-up with the spawner's copy (already scaled once by the spawner), the match's
    // boss multiplier (not level-adjusted) and the round number.
    virtual void SetupFromScriptableObject(T& enemyScriptableObject,
                                           const Model::DifficultyMultiplier& difficultyMultiplier,
                                           int Level) = 0;

    // The second scaling of a boss (the spawner already scaled the copy once). Kinds override it,
    // call this first and then scale their own fields from *LevelAdjustedDifficultyMultiplier.
    virtual void UpdateStatsFromDifficulty(T& configuration, const Model::DifficultyMultiplier& multiplier,
                                           int Level) {
        ScaleBossStats(configuration, multiplier, Level);
    }

    // A configuration of another type is a designer error: logged, and the kind is set up from a T
    // holding the copy's base fields and T's own defaults.
    void SetupFromBossConfiguration(EnemyScriptableObject& configuration,
                                    const Model::DifficultyMultiplier& difficultyMultiplier,
                                    int Level) final {
        if (T* typed = dynamic_cast<T*>(&configuration)) {
            SetupFromScriptableObject(*typed, difficultyMultiplier, Level);
            return;
        }
        LogConfigurationMismatch(configuration, T::StaticType().Name().c_str());
        std::shared_ptr<T> fallback = configuration.CopyBaseValues(std::make_shared<T>());
        fallback->NumberOfAttackVariants = configuration.NumberOfAttackVariants;
        SetupFromScriptableObject(*fallback, difficultyMultiplier, Level);
    }

    using BaseBoss::SetupFromScriptableObject;

protected:
    Boss() { BossConfigurations::Register<T>(); }
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
