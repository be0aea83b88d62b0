/*
 * Supplies the data that sets the timed power-ups apart, while their behaviour stays in
 * TimedPowerup. Each class has a StaticType that describes its visual template field and a Kind
 * that returns a constant record, which the base reads at creation for the pool and boost and at
 * start for the error text and the manager call. DoubleExperience alone adds a step, starting its
 * particles by hand.
 */
#include "powerups/TimedPowerups.h"

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "powerups/PlayerPowerupManager.h"

namespace QuarnSoftware::Dunmarch::Powerups {

namespace {

// Multiplies Duration when the loadout boosts the kind, so 10 becomes 15.
constexpr float kBoost = 1.5f;
constexpr float kNoBoost = 1.0f;

// The field table of a kind: its one visual template field.
template <class T>
engine::TypeInfo MakeTimedType(const char* name, const char* visualField, std::string T::*visual) {
    // The lambda holds visualField and visual by reference, so it may run only while this call
    // lasts. T is named by the caller, and the member pointer must be a string field of that T.
    return engine::TypeInfo::MakeDerived<T, TimedPowerup>(name,
                                                          [&](auto& t) { t.Field(visualField, visual); });
}

}  // namespace

const engine::TypeInfo& DoubleDamage::StaticType() {
    static const engine::TypeInfo type =
        MakeTimedType<DoubleDamage>("DoubleDamage", "ParticleSystem", &DoubleDamage::ParticleSystem);
    return type;
}

const TimedPowerupKind& DoubleDamage::Kind() const {
    // The values follow the member order of TimedPowerupKind. The name, pool and error text are
    // all C strings, so swapping two of them would still compile. Being static, the record
    // outlives the call and can be returned by reference.
    static const TimedPowerupKind kind{
        Utility::Constants::DOUBLE_DAMAGE_POWERUP, "Double Damage Particle Pool", kBoost,
        "No player to give double damage to!", &PlayerPowerupManager::PickupDoubleDamage};
    return kind;
}

const engine::TypeInfo& DoubleExperience::StaticType() {
    static const engine::TypeInfo type = MakeTimedType<DoubleExperience>(
        "DoubleExperience", "ExperienceParticleSystem", &DoubleExperience::ExperienceParticleSystem);
    return type;
}

const TimedPowerupKind& DoubleExperience::Kind() const {
    // The pick-up pointer decides which effect the manager registers, so it has to agree with the
    // loadout name in the same record.
    static const TimedPowerupKind kind{
        Utility::Constants::DOUBLE_EXPERIENCE_POWERUP, "Double Experience Particle Pool", kBoost,
        "No player to give double experience to!", &PlayerPowerupManager::PickupDoubleEXP};
    return kind;
}

void DoubleExperience::OnVisualShown(engine::GameObject& visual) {
    // A visual without a particle system gives null here and is simply left as it is.
    if (engine::ParticleSystem* particles = visual.GetComponentInChildren<engine::ParticleSystem>(true))
        particles->Play();
}

const engine::TypeInfo& Invulnerability::StaticType() {
    static const engine::TypeInfo type = MakeTimedType<Invulnerability>(
        "Invulnerability", "InvulnerabilityParticleSystem", &Invulnerability::InvulnerabilityParticleSystem);
    return type;
}

const TimedPowerupKind& Invulnerability::Kind() const {
    // With a factor of 1 the base class still multiplies for a boosted loadout, but Duration keeps
    // its value.
    static const TimedPowerupKind kind{
        Utility::Constants::INVULNERABILITY_POWERUP, "Invulnerability Particle Pool", kNoBoost,
        "No player to give invulnerability to!", &PlayerPowerupManager::PickupInvulnerability};
    return kind;
}

const engine::TypeInfo& PerfectAim::StaticType() {
    // This ParticleSystem is PerfectAim's own string, separate from the DoubleDamage field of the
    // same name.
    static const engine::TypeInfo type =
        MakeTimedType<PerfectAim>("PerfectAim", "ParticleSystem", &PerfectAim::ParticleSystem);
    return type;
}

const TimedPowerupKind& PerfectAim::Kind() const {
    static const TimedPowerupKind kind{Utility::Constants::PERFECT_AIM_POWERUP, "PerfectAim Particle Pool",
                                       kBoost, "No player to give perfect aim to!",
                                       &PlayerPowerupManager::PickupPerfectAim};
    return kind;
}

const engine::TypeInfo& RapidFire::StaticType() {
    static const engine::TypeInfo type =
        MakeTimedType<RapidFire>("RapidFire", "RapidFireParticleSystem", &RapidFire::RapidFireParticleSystem);
    return type;
}

const TimedPowerupKind& RapidFire::Kind() const {
    // A distinct pool name keeps this visual apart from those of the other kinds.
    static const TimedPowerupKind kind{Utility::Constants::RAPID_FIRE_POWERUP, "RapidFire Particle Pool",
                                       kBoost, "No player to give rapidfire to!",
                                       &PlayerPowerupManager::PickupRapidFire};
    return kind;
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
