/*
 * Registers the player, weapon and power-up classes through three file-local helpers that share
 * one registry. RegisterArsenalTypes is the single way in and runs them in the order player,
 * weapons, power-ups. Base classes are listed next to the classes built on them, and a new class
 * stays unregistered until it gets a line in the matching helper.
 */
#include "player/ArsenalTypes.h"

#include "engine/base/FieldTable.h"
#include "player/AttackablePlayer.h"
#include "player/FadeObjectsBlockingPlayer.h"
#include "player/FadingObject.h"
#include "player/FloatingJoystick.h"
#include "player/IKTargets.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerControllerMovement.h"
#include "player/PlayerGunIK.h"
#include "player/PlayerHealth.h"
#include "player/PlayerHud.h"
#include "player/PlayerObject.h"
#include "player/PlayerTouchMovement.h"
#include "player/SimpleCameraFollow.h"
#include "player/SimpleThirdPersonMove.h"
#include "player/SlowablePlayer.h"
#include "powerups/Grenade.h"
#include "powerups/Health.h"
#include "powerups/PlayerPowerupManager.h"
#include "powerups/Powerup.h"
#include "powerups/PowerupButton.h"
#include "powerups/PowerupManager.h"
#include "powerups/PowerupRoundSource.h"
#include "powerups/PowerupScriptableObject.h"
#include "powerups/ReusablePowerup.h"
#include "powerups/SpawnPowerup.h"
#include "powerups/TimedPowerup.h"
#include "powerups/TimedPowerups.h"
#include "weapons/Bullet.h"
#include "weapons/DelayedDestroyBullet.h"
#include "weapons/ExplodableObject.h"
#include "weapons/GunHolder.h"
#include "weapons/GunVariants.h"
#include "weapons/HeadshotText.h"
#include "weapons/PlayerGunSelector.h"

namespace QuarnSoftware::Dunmarch {

namespace {

// Some entries can't be created as they stand: Attackable has a pure virtual TakeDamage, and
// BasePlayerMovement has a protected constructor. They are listed so that their type infos are in
// the registry beside those of their derived classes. Attackable has no include of its own above;
// it comes in through AttackablePlayer.h.
void RegisterPlayerTypes(engine::TypeRegistry& registry) {
    registry.Add<Player>();
    registry.Add<PlayerHealth>();
    registry.Add<PlayerAction>();
    registry.Add<PlayerObject>();
    registry.Add<Attackable>();
    registry.Add<AttackablePlayer>();
    registry.Add<Slowable>();
    registry.Add<SlowablePlayer>();
    registry.Add<PlayerGunIK>();
    registry.Add<Utility::LeftHandIKTarget>();
    registry.Add<Utility::RightHandIKTarget>();
    registry.Add<Utility::LeftElbowIKTarget>();
    registry.Add<Utility::RightElbowIKTarget>();
    registry.Add<BasePlayerMovement>();
    registry.Add<SlowableMovement>();
    registry.Add<PlayerControllerMovement>();
    registry.Add<ThirdPersonControllers::SimpleThirdPersonMove>();
    registry.Add<Mobile::PlayerTouchMovement>();
    registry.Add<Mobile::UI::FloatingJoystick>();
    registry.Add<UI::PlayerHud>();
    // Written out in full because this code sits inside Dunmarch: a short Utility would be looked
    // up there first, and this class belongs to the Utility directly under QuarnSoftware.
    registry.Add<QuarnSoftware::Utility::SimpleCameraFollow>();
    registry.Add<Utility::FadingObject>();
    registry.Add<FadeObjectsBlockingPlayer>();
}

void RegisterWeaponTypes(engine::TypeRegistry& registry) {
    registry.Add<Guns::Gun>();
    registry.Add<Guns::Bullet>();
    registry.Add<Guns::DelayedDestroyBullet>();
    registry.Add<Guns::HeadshotText>();
    registry.Add<Guns::ExplodableObject>();
    registry.Add<Guns::ExplodeObjectOnBulletHit>();
    registry.Add<Guns::GunHolder>();
    registry.Add<Guns::PlayerGunSelector>();
    registry.Add<Guns::GunScriptableObject>();
    // The gun variants are listed by their own function, which gets the same registry, so a new
    // variant belongs there and not in this list.
    Guns::RegisterGunVariantTypes(registry);
}

// Holds the shared bases, the managers and the single power-ups alike. Several power-ups, such as
// DoubleDamage and RapidFire, have no include named after them, so look for their declarations in
// the grouped headers.
void RegisterPowerupTypes(engine::TypeRegistry& registry) {
    registry.Add<Powerups::Powerup>();
    registry.Add<Powerups::PlayerPowerupManager>();
    registry.Add<Powerups::PowerupScriptableObject>();
    registry.Add<Powerups::PowerupManager>();
    registry.Add<Powerups::SpawnPowerup>();
    registry.Add<Powerups::PowerupRoundSource>();
    registry.Add<Powerups::PowerupButton>();
    registry.Add<Powerups::TimedPowerup>();
    registry.Add<Powerups::DoubleDamage>();
    registry.Add<Powerups::DoubleExperience>();
    registry.Add<Powerups::Invulnerability>();
    registry.Add<Powerups::PerfectAim>();
    registry.Add<Powerups::RapidFire>();
    registry.Add<Powerups::ReusablePowerup>();
    registry.Add<Powerups::Health>();
    registry.Add<Powerups::Grenade>();
}

}  // namespace

void RegisterArsenalTypes() {
    // Fetched once and handed down, so that the three helpers are sure to fill the same registry.
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    RegisterPlayerTypes(registry);
    RegisterWeaponTypes(registry);
    RegisterPowerupTypes(registry);
}

}  // namespace QuarnSoftware::Dunmarch
