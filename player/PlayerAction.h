#pragma once
// Mounts the equipped gun on the body when created and fires it for the movement schemes.
// Without a gun template for the equipped gun it logs, returns to the main menu and switches the
// player's inputs off; Fire then does nothing.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Ray.h"

namespace engine {
class Camera;
}

namespace QuarnSoftware::Dunmarch {

namespace Guns {
class Gun;
class PlayerGunSelector;
}  // namespace Guns

class Player;
class PlayerGunIK;

class PlayerAction : public engine::Component {
    DUNMARCH_COMPONENT(PlayerAction)
public:
    static constexpr const char* NO_GUN_MESSAGE =
        "No gun found! Either PlayerGunSelector is broken, or they're trying to access a gun they don't "
        "have.";

    engine::Handle<Player> FiringPlayer;
    engine::Handle<engine::Camera> MainCamera;
    // The mounted gun; empty when none could be mounted.
    engine::Handle<Guns::Gun> PlayerGun;
    engine::Handle<Guns::PlayerGunSelector> GunSelector;
    engine::Handle<Dunmarch::PlayerGunIK> PlayerGunIK;
    // Mouse-aim working values; nothing reads them.
    engine::Vec3 MousePosition{0};
    engine::Ray LookAtRay;
    engine::RaycastHit HitInfo;
    std::array<engine::RaycastHit, 1> Hits{};
    std::string FloorLayer = "Floor";
    int Mask = 0;
    float MaxDistance = 9999;
    bool IsDesktop = false;
    engine::Vec3 YOffset{0};

    // The mounted gun's Shoot, unless the game is paused or no gun is mounted.
    void Fire();
    bool HasGun() const;

protected:
    void OnCreate() override;

private:
    void MountGun();
    void AttachIkTargets(engine::GameObject& gun);
    void SwitchOffInputs();
};

}  // namespace QuarnSoftware::Dunmarch
