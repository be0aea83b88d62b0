/*
 * Puts the selected gun into the player's hands at creation and passes fire requests on to it.
 * MountGun instantiates the gun under the body, hands its markers to the IK component and tells
 * the gun who fires it. If any required piece is absent, the main menu is loaded and the inputs go
 * off. PlayerGun is the state that decides the rest: it is set only after a successful mount, and
 * Fire does nothing while it is empty.
 */
#include "player/PlayerAction.h"

#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "player/Player.h"
#include "player/PlayerControllerMovement.h"
#include "player/PlayerGunIK.h"
#include "player/PlayerTouchMovement.h"
#include "player/SimpleThirdPersonMove.h"
#include "weapons/Gun.h"
#include "weapons/PlayerGunSelector.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& PlayerAction::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerAction, engine::Component>("PlayerAction", [](auto& t) {
            t.Field("FiringPlayer", &PlayerAction::FiringPlayer)
                .Field("MainCamera", &PlayerAction::MainCamera)
                .Field("PlayerGun", &PlayerAction::PlayerGun)
                .Field("GunSelector", &PlayerAction::GunSelector)
                .Field("PlayerGunIK", &PlayerAction::PlayerGunIK)
                .Field("FloorLayer", &PlayerAction::FloorLayer)
                .Field("MaxDistance", &PlayerAction::MaxDistance)
                .Field("IsDesktop", &PlayerAction::IsDesktop);
        });
    return type;
}

void PlayerAction::OnCreate() {
    Mask = static_cast<int>(engine::Layers::GetMask({FloorLayer}));
    IsDesktop = Utility::GlobalGameVariables::Instance().IsDesktop;
    MountGun();
}

// Needs the selector, the gun template, the firing player and its body; one missing piece ends in
// the main menu.
void PlayerAction::MountGun() {
    Player* player = FiringPlayer.Get();
    engine::GameObject* body = player ? player->PlayerObject.Get() : nullptr;
    // An empty selector handle yields an empty template, so both cases fall into the same failure
    // branch below.
    engine::Template source = GunSelector ? GunSelector->GetSelectedGun() : engine::Template{};
    if (!source || !body) {
        engine::Log::Error(NO_GUN_MESSAGE);
        GetWorld().Scenes().LoadScene("MainMenu");
        SwitchOffInputs();
        return;
    }
    engine::Transform& mount = body->GetTransform();
    // The gun becomes a child of the body and starts at its position and rotation, so it moves
    // along with the body.
    engine::GameObject* gunObject =
        GetWorld().Instantiate(source, mount.Position(), mount.Rotation(), &mount);
    Guns::Gun* gun = gunObject ? gunObject->GetComponentInChildren<Guns::Gun>(true) : nullptr;
    // The template may instantiate and still hold no Gun component. PlayerGun has not been set at
    // this point, so HasGun stays false.
    if (!gun) {
        engine::Log::Error(NO_GUN_MESSAGE);
        GetWorld().Scenes().LoadScene("MainMenu");
        SwitchOffInputs();
        return;
    }
    PlayerGun = gun;
    AttachIkTargets(*gunObject);
    gun->FiringPlayer = player;
    // Half the capsule's height: a capsule 2 high gives an offset of 1 upwards. Without a capsule
    // the offset stays zero.
    if (const auto* capsule = body->GetComponent<engine::CapsuleCollider>())
        YOffset = engine::Vec3(0, capsule->Height * 0.5f, 0);
}

// A marker the gun model lacks leaves its handle empty, and PlayerGunIK then skips that hand or
// elbow.
void PlayerAction::AttachIkTargets(engine::GameObject& gun) {
    Dunmarch::PlayerGunIK* ik = PlayerGunIK.Get();
    if (!ik)
        return;
    ik->LeftHandPoint = gun.GetComponentInChildren<Utility::LeftHandIKTarget>(true);
    ik->LeftElbowPoint = gun.GetComponentInChildren<Utility::LeftElbowIKTarget>(true);
    ik->RightHandPoint = gun.GetComponentInChildren<Utility::RightHandIKTarget>(true);
    ik->RightElbowPoint = gun.GetComponentInChildren<Utility::RightElbowIKTarget>(true);
}

void PlayerAction::SwitchOffInputs() {
    // Without a gun nothing may keep asking to fire while the main menu loads.
    SetEnabled(false);
    // This component is already off by now, so firing stops even when no player is assigned; only
    // the movement schemes need the player.
    Player* player = FiringPlayer.Get();
    if (!player)
        return;
    if (player->Movement)
        player->Movement->SetEnabled(false);
    if (player->TouchMovement)
        player->TouchMovement->SetEnabled(false);
    if (player->ControllerMovement)
        player->ControllerMovement->SetEnabled(false);
}

bool PlayerAction::HasGun() const {
    return static_cast<bool>(PlayerGun);
}

// The pause flag is read on each call, so pausing takes effect at once even while a trigger is
// held. No rate limit is applied here: every call that passes the checks reaches Shoot.
void PlayerAction::Fire() {
    if (Utility::GlobalGameVariables::Instance().IsPaused)
        return;
    if (Guns::Gun* gun = PlayerGun.Get())
        gun->Shoot();
}

}  // namespace QuarnSoftware::Dunmarch
