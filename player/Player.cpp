/*
 * Carries the player through a match: identity and gun name are read at creation and start, Die
 * counts the death and shuts down inputs and display, and GrantLife brings the player back.
 * DisableInputs and EnableInputs work as a pair around one recorded snapshot of the input
 * components, which the first disable takes and the next enable uses up. The match statistics
 * gathered in RoundStats last until ResetScore.
 */
#include "player/Player.h"

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "player/PlayerAction.h"
#include "player/PlayerControllerMovement.h"
#include "player/PlayerHealth.h"
#include "player/PlayerHud.h"
#include "player/PlayerTouchMovement.h"
#include "player/SimpleThirdPersonMove.h"
#include "powerups/PlayerPowerupManager.h"
#include "weapons/PlayerGunSelector.h"

namespace QuarnSoftware::Dunmarch {

namespace {

// An empty handle counts as off, so a scheme that was not assigned is recorded as off.
template <class T>
bool IsOn(const engine::Handle<T>& component) {
    return component && component->Enabled();
}

// Does nothing for an empty handle, which lets callers switch every scheme without checking which
// ones are assigned.
template <class T>
void Switch(const engine::Handle<T>& component, bool on) {
    if (component)
        component->SetEnabled(on);
}

}  // namespace

const engine::TypeInfo& Player::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Player, engine::Component>("Player", [](auto& t) {
            t.Field("Name", &Player::Name)
                .Field("Health", &Player::Health)
                .Field("Action", &Player::Action)
                .Field("Movement", &Player::Movement)
                .Field("TouchMovement", &Player::TouchMovement)
                .Field("ControllerMovement", &Player::ControllerMovement)
                .Field("HUD", &Player::HUD)
                .Field("PlayerObject", &Player::PlayerObject)
                .Field("PowerupManager", &Player::PowerupManager)
                .Field("GunSelector", &Player::GunSelector)
                .Field("Id", &Player::Id)
                .Field("IsDead", &Player::IsDead)
                .Field("LeveledUp", &Player::LeveledUp)
                .Field("Camera", &Player::Camera)
                .Field("PlayerAnimator", &Player::PlayerAnimator)
                .Field("EquippedGun", &Player::EquippedGun)
                .Field("GunExperienceKey", &Player::GunExperienceKey);
        });
    return type;
}

void Player::OnCreate() {
    if (engine::GameObject* body = PlayerObject.Get())
        PlayerAnimator = body->GetComponentInChildren<engine::Animator>(true);
    EquippedGun = Utility::Utils::GetEquippedGun();
    // The key is the gun's name plus a suffix: a gun called Rifle would give RifleExperience.
    GunExperienceKey = EquippedGun + "Experience";
}

void Player::OnStart() {
    Name = Utility::Utils::GetPlayFabPlayerName();
    Id = Utility::Utils::GetPlayFabPlayerId();
}

// OnDie is raised last, so its listeners already find IsDead set, the death counted and the inputs
// off.
void Player::Die() {
    RoundStats.Deaths += 1;
    if (PlayerAnimator)
        PlayerAnimator->SetTrigger("Die");
    DisableInputs();
    IsDead = true;
    if (UI::PlayerHud* hud = HUD.Get()) {
        hud->SetEnabled(false);
        hud->StopAllRoutines();
    }
    if (!OnDie.IsEmpty())
        OnDie.Invoke(Id);
}

void Player::DisableInputs() {
    // Only the first of several disables records. A second one would find the components already
    // off and overwrite the snapshot, and EnableInputs would then have nothing to switch back on.
    if (!m_InputsRecorded) {
        m_InputsBeforeDisable = {IsOn(Movement), IsOn(TouchMovement), IsOn(ControllerMovement), IsOn(Action)};
        m_InputsRecorded = true;
    }
    Switch(Movement, false);
    Switch(TouchMovement, false);
    Switch(Action, false);
    Switch(PowerupManager, false);
}

void Player::EnableInputs() {
    if (m_InputsRecorded) {
        // Exactly the schemes that were on: the device and controller settings chose them.
        Switch(Movement, m_InputsBeforeDisable.movement || IsOn(Movement));
        // A scheme ends up on if it was on before the disable or has been switched on since. With
        // touch recorded as on and now off, the result is on; recorded as off and still off, it
        // stays off.
        Switch(TouchMovement, m_InputsBeforeDisable.touch || IsOn(TouchMovement));
        Switch(ControllerMovement, m_InputsBeforeDisable.controller || IsOn(ControllerMovement));
        Switch(Action, m_InputsBeforeDisable.action || IsOn(Action));
        // Clearing the flag makes the next disable take a fresh snapshot.
        m_InputsRecorded = false;
    } else {
        EnableDeviceInputs();
    }
    // The power-up manager is not part of the snapshot; it comes back on with every enable.
    Switch(PowerupManager, true);
}

// Desktop is tested first and wins if both flags are set. There the movement component follows
// IsAvailable, so this call can also switch it off.
void Player::EnableDeviceInputs() {
    const auto& game = Utility::GlobalGameVariables::Instance();
    if (game.IsDesktop) {
        Switch(Action, true);
        if (ThirdPersonControllers::SimpleThirdPersonMove* movement = Movement.Get())
            movement->SetEnabled(movement->IsAvailable());
    } else if (game.IsMobile) {
        Switch(TouchMovement, true);
    }
}

void Player::GrantLife() {
    if (PlayerHealth* health = Health.Get()) {
        // Health must be raised before the call below, because TakeDamage returns at once when
        // health is 0. A hit of 0 then costs nothing and serves to refresh the display.
        health->CurrentHealth = health->MaxHealth;
        health->TakeDamage(0);
    }
    IsDead = false;
    EnableInputs();
}

// With double experience a kill worth 50 adds 100; without a power-up manager it adds 50.
void Player::AddExperience(int ExperienceFromDeath) {
    const bool doubled = PowerupManager && PowerupManager->IsDoubleEXP();
    RoundStats.Experience += doubled ? ExperienceFromDeath * 2 : ExperienceFromDeath;
}

void Player::ResetScore() {
    // Replaces the whole record, so deaths and damage taken are reset together with experience.
    RoundStats = Social::Playfab::Models::PlayerStats();
}

}  // namespace QuarnSoftware::Dunmarch
