#pragma once
// The guns that differ from the base only in their effect pools, the model's placement, the Gatling
// gun's firing and the rocket launcher's explosion. Each sits on its gun's model template, whose
// name equals the gun's configuration Name. Pool sizes marked "truncated" are the modified FireRate
// cut to a whole number (0 for guns faster than one shot a second; the pools grow on demand).

#include "weapons/Gun.h"

namespace engine {
class TypeRegistry;
}

namespace QuarnSoftware::Dunmarch::Guns {

// "SplinterPool", truncated.
class AK74u : public Gun {
    DUNMARCH_COMPONENT(AK74u)
protected:
    void InitializePools() override;
};

class Deagle : public Gun {
    DUNMARCH_COMPONENT(Deagle)
};

// One bullet per pull, the shot sound on every second pull; "Explosion System", ceiling(1 / FireRate).
class GatlingGun : public Gun {
    DUNMARCH_COMPONENT(GatlingGun)
public:
    bool PlaySound = false;
    void Shoot() override;

protected:
    void OnCreate() override;
    void InitializePools() override;
};

// "Explosion System" and "Splinter Pool", both truncated.
class Glock : public Gun {
    DUNMARCH_COMPONENT(Glock)
protected:
    void OnCreate() override;
    void InitializePools() override;
};

// "Splinter Pool", truncated.
class M4A1 : public Gun {
    DUNMARCH_COMPONENT(M4A1)
protected:
    void InitializePools() override;
};

// Rockets: the blast deals floor(ExplosionDamageMultiplier x Damage) through Explosion, neither
// burning nor slowing; "SMAW Explosion System", 3.
class SMAW : public Gun {
    DUNMARCH_COMPONENT(SMAW)
public:
    void OnExplode(const engine::Vec3& Position, int Damage) override;

protected:
    void InitializePools() override;
};

// "Explosion System", 30.
class Shotgun : public Gun {
    DUNMARCH_COMPONENT(Shotgun)
protected:
    void OnCreate() override;
    void InitializePools() override;
};

// Adds every gun, bullet and skin component type of this folder.
void RegisterGunVariantTypes(engine::TypeRegistry& registry);

}  // namespace QuarnSoftware::Dunmarch::Guns
