/*
 * Keeps the clock of each timed effect as a pair, an end time and a handle to the effect object,
 * and has one small helper for each thing done to such a pair. Pickup writes the pair, IsActive
 * reads it, ShiftByPause moves the end after a pause, and Expire empties the handle once the time
 * is over. The public methods only choose which pair to hand over, so a new timed effect needs its
 * own lines in both OnResume and OnFrame. Pickups enter through AddPowerup, which either adds to
 * the grenade stock or creates an effect object.
 */
#include "powerups/PlayerPowerupManager.h"

#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "powerups/Powerup.h"
#include "powerups/PowerupRoundSource.h"
#include "powerups/PowerupScriptableObject.h"
#include "powerups/SpawnPowerup.h"

namespace QuarnSoftware::Dunmarch::Powerups {

// Only Count is in the field table; the Powerup pointer is filled at run time by AddPowerup.
const engine::TypeInfo& PlayerPowerupManager::PowerupInventory::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<PowerupInventory>("PlayerPowerupManager::PowerupInventory",
                                                 [](auto& t) { t.Field("Count", &PowerupInventory::Count); });
    return type;
}

const engine::TypeInfo& PlayerPowerupManager::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerPowerupManager, Utility::Pausable>(
            "PlayerPowerupManager", [](auto& t) {
                // The end times and held effects are left out of the table: they are state of the
                // running match, set by Pickup.
                t.Field("RoundSpawner", &PlayerPowerupManager::RoundSpawner)
                    .Field("Player", &PlayerPowerupManager::Player)
                    .Field("Grenades", &PlayerPowerupManager::Grenades);
            });
    return type;
}

// Extends a running effect or starts a new one. With now at 42 and a duration of 30, an effect
// held until 50 ends at 80, while one not held ends at 72.
void PlayerPowerupManager::Pickup(float& endTime, engine::Handle<Powerup>& held, float duration,
                                  Powerup& effect) {
    // Must be read before held is replaced below, or every pick-up would look like an extension.
    // It also relies on Expire emptying held, since an old end time would otherwise be the base.
    const float from = held ? endTime : Now();
    endTime = from + duration;
    // A different object takes over, so the earlier one's visual is stopped; the same object
    // picked up again keeps its visual.
    if (Powerup* previous = held.Get(); previous && previous != &effect)
        previous->DisableParticleSystem();
    held = &effect;
}

void PlayerPowerupManager::PickupDoubleDamage(float duration, Powerup& DoubleDamage) {
    Pickup(EndDoubleDamageTime, ActiveDoubleDamageInstance, duration, DoubleDamage);
}

void PlayerPowerupManager::PickupDoubleEXP(float duration, Powerup& DoubleExperience) {
    Pickup(EndDoubleXPTime, ActiveDoubleExperienceInstance, duration, DoubleExperience);
}

void PlayerPowerupManager::PickupInvulnerability(float duration, Powerup& Invulnerability) {
    Pickup(EndInvulnerabilityTime, ActiveInvulnerabilityInstance, duration, Invulnerability);
}

void PlayerPowerupManager::PickupRapidFire(float duration, Powerup& RapidFire) {
    Pickup(EndRapidFireTime, ActiveRapidFireInstance, duration, RapidFire);
}

void PlayerPowerupManager::PickupPerfectAim(float duration, Powerup& PerfectAim) {
    Pickup(EndPerfectAimTime, ActivePerfectAimInstance, duration, PerfectAim);
}

// The end itself is outside the effect: at now equal to endTime it is already off.
bool PlayerPowerupManager::IsActive(float endTime, const engine::Handle<Powerup>& held) const {
    return held && Now() < endTime;
}

bool PlayerPowerupManager::IsDoubleDamage() const {
    return IsActive(EndDoubleDamageTime, ActiveDoubleDamageInstance);
}

bool PlayerPowerupManager::IsDoubleEXP() const {
    return IsActive(EndDoubleXPTime, ActiveDoubleExperienceInstance);
}

bool PlayerPowerupManager::IsInvulnerable() const {
    return IsActive(EndInvulnerabilityTime, ActiveInvulnerabilityInstance);
}

bool PlayerPowerupManager::IsRapidFiring() const {
    return IsActive(EndRapidFireTime, ActiveRapidFireInstance);
}

bool PlayerPowerupManager::IsPerfectAiming() const {
    return IsActive(EndPerfectAimTime, ActivePerfectAimInstance);
}

// Does nothing for an empty slot or an effect still running. The visual is stopped through held,
// so the reset has to come last.
void PlayerPowerupManager::Expire(float endTime, engine::Handle<Powerup>& held) {
    if (!held || IsActive(endTime, held))
        return;
    held->DisableParticleSystem();
    held.Reset();
}

// An empty slot needs no shift, because its next pick-up counts from now and ignores the old end.
void PlayerPowerupManager::ShiftByPause(float& endTime, const engine::Handle<Powerup>& held) const {
    if (held)
        endTime += PauseDuration;
}

void PlayerPowerupManager::OnResume() {
    // Read before the base handler runs, as that handler may clear the paused state. Without the
    // test, a resume with no pause before it would add PauseDuration to the ends again.
    const bool wasPaused = IsPaused();
    Pausable::OnResume();
    if (!wasPaused)
        return;
    ShiftByPause(EndRapidFireTime, ActiveRapidFireInstance);
    ShiftByPause(EndDoubleDamageTime, ActiveDoubleDamageInstance);
    ShiftByPause(EndDoubleXPTime, ActiveDoubleExperienceInstance);
    ShiftByPause(EndInvulnerabilityTime, ActiveInvulnerabilityInstance);
    ShiftByPause(EndPerfectAimTime, ActivePerfectAimInstance);
}

void PlayerPowerupManager::OnFrame() {
    // The ends are moved on only at resume, so testing them during a pause could end an effect
    // that still has playing time left.
    if (Utility::GlobalGameVariables::Instance().IsPaused)
        return;
    Expire(EndRapidFireTime, ActiveRapidFireInstance);
    Expire(EndDoubleDamageTime, ActiveDoubleDamageInstance);
    Expire(EndDoubleXPTime, ActiveDoubleExperienceInstance);
    Expire(EndInvulnerabilityTime, ActiveInvulnerabilityInstance);
    Expire(EndPerfectAimTime, ActivePerfectAimInstance);
}

void PlayerPowerupManager::AddPowerup(SpawnPowerup& powerup) {
    const PowerupScriptableObject* config = powerup.PowerupObject.get();
    if (!config) {
        engine::Log::Warning("Pickup " + powerup.Name() + " has no power-up configuration");
        return;
    }
    if (config->Usable) {
        // The stock has one configuration: the latest pickup's replaces the earlier one, while the
        // counts add up, so 2 held and a UseCount of 3 make 5.
        Grenades.Powerup = powerup.PowerupObject.asset;
        Grenades.Count += config->UseCount;
    } else {
        ImmediateUsePowerup(powerup);
    }
    RefreshGrenadeDisplay();
}

void PlayerPowerupManager::ImmediateUsePowerup(SpawnPowerup& powerup) {
    const PowerupScriptableObject* config = powerup.PowerupObject.get();
    engine::Template source = config ? GetWorld().Assets().LoadTemplate(config->Prefab) : engine::Template{};
    if (!source) {
        engine::Log::Warning("Power-up " + (config ? config->Name : powerup.Name()) +
                             " has no effect template");
        return;
    }
    engine::Handle<Dunmarch::Player> receiver = Player;
    // The effect acts from its start hook and needs its receiver there, which is why Player is set
    // in the creation callback and not after Instantiate returns.
    GetWorld().Instantiate(source, nullptr, [receiver](engine::GameObject& root) {
        if (Powerup* effect = root.GetComponentInChildren<Powerup>(true))
            effect->Player = receiver;
    });
    // Reached only when a template was found, so a pickup without one is not counted as used.
    if (Dunmarch::Player* player = Player.Get())
        player->RoundStats.PowerupsUsed += 1;
}

int PlayerPowerupManager::GetGrenadeCount() const {
    return Grenades.Count;
}

// Empties the grenade stock only; timed effects run on to their own ends.
void PlayerPowerupManager::ClearPowerups() {
    Grenades.Count = 0;
}

void PlayerPowerupManager::RefreshGrenadeDisplay() {
    Dunmarch::Player* player = Player.Get();
    if (UI::PlayerHud* hud = player ? player->HUD.Get() : nullptr)
        hud->UpdateGrenades();
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
