#pragma once
// The health power-up: heals the player over time, tick by tick, and returns to its pool when the
// healing is done. It acts when started and again each time it is taken from its pool.
//
// One run: the healing to be done is what is missing, at most HealingAmount; the rest of
// HealingAmount is kept as leftover and joins the healing only when the player is hurt during the
// run. Each tick heals (healing / (TickRate x HealTime)) (at least 1) every TickRate x HealTime /
// 1000 seconds; a tick while the game is paused heals nothing. The run ends when the healing is done
// or the player is at full health.

#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ObjectPool.h"
#include "powerups/ReusablePowerup.h"

namespace QuarnSoftware::Dunmarch {
class PlayerHealth;
}

namespace QuarnSoftware::Dunmarch::Powerups {

class Health : public ReusablePowerup {
    DUNMARCH_COMPONENT(Health)
public:
    static constexpr const char* VISUAL_POOL_NAME = "Health Particle Pool";

    engine::Handle<engine::ObjectPool> Pool;
    int HealingAmount = 100;
    // Not read.
    float LevelMultiplier = 0.1f;
    int Level = 0;
    // Template path of the visual; empty for none.
    std::string HealthParticleSystem;
    // Seconds.
    float HealTime = 1.5f;
    float TickRate = 30;
    // Game time of the last activation.
    float StartTime = 0;
    // Euler angles in degrees of the visual.
    engine::Vec3 Rotation{-90, 0, 0};
    engine::Quat SpawnRotation = engine::math::kIdentity;

protected:
    void OnCreate() override;

private:
    // One run's bookkeeping.
    struct Healing {
        int toDo = 0;
        int leftover = 0;
        int perTick = 1;
        int done = 0;
        float tickDelay = 0;
    };

    // Starts a run unless the player is at full health.
    void Act() override;
    void HideEarlierVisual();
    void ShowVisual(engine::GameObject& body);
    Healing PlanHealing(const PlayerHealth& health) const;
    // One tick's healing; marks the run complete at full health.
    void HealTick(PlayerHealth& health, Healing& healing) const;
    engine::Routine Heal(engine::Handle<PlayerHealth> target);
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
