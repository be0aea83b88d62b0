#pragma once
// Lets an enemy burn: Damage per tick, TicksPerSecond ticks a second, for Duration seconds. The first
// tick comes at once; ticks during a pause are skipped and use up no time; a dead enemy takes no
// tick. A burn of d seconds at t ticks deals ceil(d x t) ticks.
//
// The weapons reach it as a Guns::BurnTarget through AsBurnTarget() (their operation answers
// nothing, so it cannot be this class's own GetBurned).

#include <string>

#include "enemies/IBurnable.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "weapons/EnemyTarget.h"

namespace QuarnSoftware::Dunmarch::AI {

class Enemy;

class BurnableEnemy : public engine::Component, public IBurnable {
    DUNMARCH_COMPONENT(BurnableEnemy)
public:
    using BurnEnd = engine::Event<>;

    // The enemy on the same object, taken when created.
    engine::Handle<AI::Enemy> Enemy;
    // Seconds of burning left.
    float BurnDuration = 0;
    bool IsBurning = false;
    // Emptied whenever the enemy is enabled, so handlers of an earlier life never run.
    BurnEnd OnBurnEnd;
    // Seconds per tick.
    float WaitTime = 0;

    bool GetBurned(float Duration, int Damage, int TicksPerSecond, const std::string& PlayerId) override;

    Guns::BurnTarget& AsBurnTarget() { return m_BurnTarget; }
    // The burnable behind a weapon's burn target; nullptr for another kind of target.
    static BurnableEnemy* FromBurnTarget(Guns::BurnTarget* target);

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    class WeaponBurnTarget final : public Guns::BurnTarget {
    public:
        explicit WeaponBurnTarget(BurnableEnemy& owner) : m_Owner(owner) {}
        void GetBurned(float duration, int damagePerTick, int ticksPerSecond,
                       const std::string& playerId) override {
            m_Owner.GetBurned(duration, damagePerTick, ticksPerSecond, playerId);
        }
        BurnableEnemy& Owner() const { return m_Owner; }

    private:
        BurnableEnemy& m_Owner;
    };

    engine::Routine Burn(float Duration, int Damage, int TicksPerSecond, std::string PlayerId);
    void EndBurn();

    WeaponBurnTarget m_BurnTarget{*this};
};

}  // namespace QuarnSoftware::Dunmarch::AI
