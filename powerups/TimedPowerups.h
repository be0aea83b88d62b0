#pragma once
// The five timed power-ups. Each only names its visual template field and its kind (loadout name,
// visual pool, boost, the error without a player, the manager's pick-up); TimedPowerup does the rest.
//
// | class            | visual field                  | visual pool                        | boosted  |
// | DoubleDamage     | ParticleSystem                | "Double Damage Particle Pool"      | x1.5     |
// | DoubleExperience | ExperienceParticleSystem      | "Double Experience Particle Pool"  | x1.5     |
// | Invulnerability  | InvulnerabilityParticleSystem | "Invulnerability Particle Pool"    | unchanged|
// | PerfectAim       | ParticleSystem                | "PerfectAim Particle Pool"         | x1.5     |
// | RapidFire        | RapidFireParticleSystem       | "RapidFire Particle Pool"          | x1.5     |

#include <string>

#include "powerups/TimedPowerup.h"

namespace QuarnSoftware::Dunmarch::Powerups {

class DoubleDamage : public TimedPowerup {
    DUNMARCH_COMPONENT(DoubleDamage)
public:
    // Template path of the visual.
    std::string ParticleSystem;

protected:
    const TimedPowerupKind& Kind() const override;
    const std::string& VisualTemplate() const override { return ParticleSystem; }
};

class DoubleExperience : public TimedPowerup {
    DUNMARCH_COMPONENT(DoubleExperience)
public:
    std::string ExperienceParticleSystem;

protected:
    const TimedPowerupKind& Kind() const override;
    const std::string& VisualTemplate() const override { return ExperienceParticleSystem; }
    // Its visual does not start by itself.
    void OnVisualShown(engine::GameObject& visual) override;
};

class Invulnerability : public TimedPowerup {
    DUNMARCH_COMPONENT(Invulnerability)
public:
    std::string InvulnerabilityParticleSystem;

protected:
    const TimedPowerupKind& Kind() const override;
    const std::string& VisualTemplate() const override { return InvulnerabilityParticleSystem; }
};

class PerfectAim : public TimedPowerup {
    DUNMARCH_COMPONENT(PerfectAim)
public:
    std::string ParticleSystem;

protected:
    const TimedPowerupKind& Kind() const override;
    const std::string& VisualTemplate() const override { return ParticleSystem; }
};

class RapidFire : public TimedPowerup {
    DUNMARCH_COMPONENT(RapidFire)
public:
    std::string RapidFireParticleSystem;

protected:
    const TimedPowerupKind& Kind() const override;
    const std::string& VisualTemplate() const override { return RapidFireParticleSystem; }
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
