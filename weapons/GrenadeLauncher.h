#pragma once
// The grenade launcher: frost grenades under slow ammunition, and the pumpkin skin's explosion
// (which wins over frost); "GrenadeLauncher Explosion System", 6.

#include <string>

#include "weapons/Gun.h"

namespace QuarnSoftware::Dunmarch::Guns {

class GrenadeLauncher : public Gun {
    DUNMARCH_COMPONENT(GrenadeLauncher)
public:
    // Template paths.
    std::string FrostGrenadePrefab;
    std::string FrostDamageParticleSystem;
    std::string FrostExplosionParticleSystem;
    std::string PumpkinParticleExplosion;

protected:
    void OnStart() override;
    void InitializePools() override;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
