#pragma once
// Base of the five timed effects (double damage, double experience, invulnerability, perfect aim,
// rapid fire). An effect object only registers its end time with the player's PlayerPowerupManager
// and shows a visual on the player's body; what the effect changes is read elsewhere through the
// manager's queries. The object stays active after starting and holds no timer of its own: the
// manager stops the visual when the effect ends or a later pick-up of the same kind replaces it.
//
// Order: created (visual pool made, Duration boosted once when the loadout boosts the power-up) ->
// started (pending delayed calls cancelled; without a Player an error and nothing else; otherwise the
// visual is put on the body and the effect registered).

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "powerups/Powerup.h"

namespace QuarnSoftware::Dunmarch::Powerups {

class PlayerPowerupManager;

// What one timed kind differs in.
struct TimedPowerupKind {
    // Loadout name, for the boost.
    const char* powerupName;
    // Named pool of the kind's visual.
    const char* visualPoolName;
    // Duration factor when boosted; 1 for none.
    float boostFactor;
    const char* missingPlayerError;
    void (PlayerPowerupManager::*pickup)(float, Powerup&);
};

class TimedPowerup : public Powerup {
    DUNMARCH_COMPONENT(TimedPowerup)
public:
    static constexpr int VISUAL_POOL_SIZE = 2;

    // The kind's visual pool; empty when its template is not set or does not load.
    engine::Handle<engine::ObjectPool> Pool;

protected:
    TimedPowerup() = default;

    virtual const TimedPowerupKind& Kind() const = 0;
    // Template path of the visual; empty for none.
    virtual const std::string& VisualTemplate() const = 0;
    // Called once the visual is on the body.
    virtual void OnVisualShown(engine::GameObject& /*visual*/) {}

    void OnCreate() override;
    void OnStart() override;

private:
    void ShowVisual(Dunmarch::Player& player);
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
