#pragma once
// An enemy that a boss spawns (scarab, hatched egg, summoned skeleton). The add is scaled from its
// boss's level-adjusted multiplier at level 2, registers in the boss's alive-enemy registry and
// chases the boss's target; only the registry hears of its death (no score, experience or kill).
//
// The BossAdd component rides on the add's object and remembers the registry of the add's latest
// boss: the add's events are subscribed once per object (its first spawn), and a pooled add may be
// spawned again by another boss later.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"

namespace QuarnSoftware::Dunmarch {
class AliveEnemyManager;
}
namespace QuarnSoftware::UI::Utility {
class SimpleProgressBar;
}

namespace QuarnSoftware::Dunmarch::AI {
class Enemy;
class EnemyScriptableObject;
}  // namespace QuarnSoftware::Dunmarch::AI

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class BaseBoss;

class BossAdd : public engine::Component {
    DUNMARCH_COMPONENT(BossAdd)
public:
    // How one kind of add differs from the common set-up.
    struct Options {
        // Registry key and object name; empty keeps the configuration's Name.
        std::string Name;
        // Register before the subscriptions and the zero damage (summoned adds).
        bool RegisterFirst = false;
        // Copy the boss's HealthBarLookAtTarget before the health bar is set up (hatched adds).
        bool CopyLookAtTarget = false;
        // Seconds before the chase starts; empty starts it at once.
        std::optional<float> ChaseDelay;
    };

    // The registry the add's death goes to; the latest boss's.
    engine::Handle<Dunmarch::AliveEnemyManager> Registry;

    // The common set-up of an add taken from its pool: scaled clone of asset, subscriptions (once
    // per object), zero damage, registration, chaser on the asset's unscaled speed, random yaw,
    // health bar beside the boss's, Spawn, chase of the boss's target.
    static void Setup(AI::Enemy& add, BaseBoss& boss, const AI::EnemyScriptableObject& asset,
                      const Options& options);
    // Shows bar at full, moves it beside the boss's health bar and animates it to empty over
    // seconds (the add's or egg's time left).
    static void ShowCountdown(::QuarnSoftware::UI::Utility::SimpleProgressBar& bar, BaseBoss& boss,
                              float seconds);
    // The parent of the boss's health-bar animator's object; nullptr without one.
    static engine::Transform* HealthBarParentOf(const BaseBoss& boss);

    // Death handler of every add: forwards to the registry.
    void HandleEnemyDeath(AI::Enemy& Enemy, const std::string& PlayerId, const engine::Vec3& DeathPosition);
    // Damage handler of every add: nothing (adds give no score).
    void HandleEnemyDamage(const std::string& PlayerId, int Damage);

private:
    static BossAdd& Of(AI::Enemy& add);
    static void Subscribe(AI::Enemy& add, BossAdd& link);
    static void Register(AI::Enemy& add, BaseBoss& boss);
    static void StartChasing(AI::Enemy& add, BaseBoss& boss, const AI::EnemyScriptableObject& asset,
                             const Options& options);
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
