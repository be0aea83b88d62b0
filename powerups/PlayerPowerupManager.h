#pragma once
// One player's active power-ups: one end time per timed effect, the queries every other part asks
// (guns, bullets, health, experience), expiry, and the stock of pickup grenades.
//
// An effect X is active while an effect object of X is held and now < End(X). A pick-up adds its
// duration to End(X) when an object of X is held, else to now. Expiry runs every frame unless the
// game is paused, and each resume moves the end of every held effect on by that pause's length, so
// an effect keeps exactly its playing time however many pauses it spans, and a pause over before a
// pick-up does not lengthen it.

#include <memory>

#include "core/Pausable.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch {
class Player;
}

namespace QuarnSoftware::Dunmarch::Powerups {

class Powerup;
class PowerupScriptableObject;
class PowerupRoundSource;
class SpawnPowerup;

class PlayerPowerupManager : public Utility::Pausable {
    DUNMARCH_COMPONENT(PlayerPowerupManager)
public:
    struct PowerupInventory {
        std::shared_ptr<const PowerupScriptableObject> Powerup;
        int Count = 0;
        static const engine::TypeInfo& StaticType();
    };

    engine::Handle<PowerupRoundSource> RoundSpawner;
    engine::Handle<Dunmarch::Player> Player;
    PowerupInventory Grenades;
    // Game time in seconds, and the held effect object (empty when the effect is off).
    float EndDoubleXPTime = 0;
    engine::Handle<Powerup> ActiveDoubleExperienceInstance;
    float EndDoubleDamageTime = 0;
    engine::Handle<Powerup> ActiveDoubleDamageInstance;
    float EndInvulnerabilityTime = 0;
    engine::Handle<Powerup> ActiveInvulnerabilityInstance;
    float EndRapidFireTime = 0;
    engine::Handle<Powerup> ActiveRapidFireInstance;
    float EndPerfectAimTime = 0;
    engine::Handle<Powerup> ActivePerfectAimInstance;
    engine::Handle<engine::GameObject> SpawnedPowerup;

    // Called by the effect objects when they start; duration in seconds.
    void PickupDoubleDamage(float duration, Powerup& DoubleDamage);
    void PickupDoubleEXP(float duration, Powerup& DoubleExperience);
    void PickupInvulnerability(float duration, Powerup& Invulnerability);
    void PickupRapidFire(float duration, Powerup& RapidFire);
    void PickupPerfectAim(float duration, Powerup& PerfectAim);

    bool IsDoubleDamage() const;
    bool IsDoubleEXP() const;
    bool IsInvulnerable() const;
    bool IsRapidFiring() const;
    bool IsPerfectAiming() const;

    // A usable pickup adds its UseCount to the grenade stock; any other acts at once. The display's
    // grenade count is refreshed either way.
    void AddPowerup(SpawnPowerup& powerup);
    // A new effect object from the pickup's template, given to this player; counts one power-up used.
    void ImmediateUsePowerup(SpawnPowerup& powerup);
    int GetGrenadeCount() const;
    void ClearPowerups();

    void OnResume() override;

protected:
    void OnFrame() override;

private:
    void Pickup(float& endTime, engine::Handle<Powerup>& held, float duration, Powerup& effect);
    bool IsActive(float endTime, const engine::Handle<Powerup>& held) const;
    void Expire(float endTime, engine::Handle<Powerup>& held);
    void ShiftByPause(float& endTime, const engine::Handle<Powerup>& held) const;
    void RefreshGrenadeDisplay();
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
