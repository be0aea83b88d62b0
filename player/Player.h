#pragma once
// The player of a match: ties together its health, gun action, the three movement schemes, the
// in-match display, the body, the power-ups, the gun selector and this match's statistics.
//
// Life: alive (inputs on for the device) -> Die (inputs off, display off, OnDie) -> alive again only
// through GrantLife, which the round controller calls once per match after a finished video.

#include <string>

#include "core/PlayerStats.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
}  // namespace engine

namespace QuarnSoftware::ThirdPersonControllers {
class SimpleThirdPersonMove;
}

namespace QuarnSoftware::Dunmarch {

namespace Mobile {
class PlayerTouchMovement;
}
namespace UI {
class PlayerHud;
}
namespace Powerups {
class PlayerPowerupManager;
}
namespace Guns {
class PlayerGunSelector;
}

class PlayerHealth;
class PlayerAction;
class PlayerControllerMovement;

class Player : public engine::Component {
    DUNMARCH_COMPONENT(Player)
public:
    // Player id of the one who died.
    using OnDieAction = engine::Event<const std::string&>;

    // Display name, read from the preferences when started.
    std::string Name;
    engine::Handle<PlayerHealth> Health;
    engine::Handle<PlayerAction> Action;
    engine::Handle<ThirdPersonControllers::SimpleThirdPersonMove> Movement;
    engine::Handle<Mobile::PlayerTouchMovement> TouchMovement;
    engine::Handle<PlayerControllerMovement> ControllerMovement;
    engine::Handle<UI::PlayerHud> HUD;
    // The body: animator in its children, capsule collider, PlayerObject marker.
    engine::Handle<engine::GameObject> PlayerObject;
    engine::Handle<Powerups::PlayerPowerupManager> PowerupManager;
    engine::Handle<Guns::PlayerGunSelector> GunSelector;
    // Backend player id, read from the preferences when started; credited with kills and damage.
    std::string Id;
    // This match's statistics.
    Social::Playfab::Models::PlayerStats RoundStats;
    bool IsDead = false;
    bool LeveledUp = false;
    engine::Handle<engine::Camera> Camera;
    OnDieAction OnDie;
    // Found in the body's children when created.
    engine::Handle<engine::Animator> PlayerAnimator;
    std::string EquippedGun;
    std::string GunExperienceKey;

    void Die();
    // Disable switches off the input components and remembers which of them were on; Enable
    // switches exactly those on again (before any Disable: the device's schemes).
    void DisableInputs();
    void EnableInputs();
    // Full health, the display refreshed, alive, inputs on.
    void GrantLife();
    // Doubled while double experience is active.
    void AddExperience(int ExperienceFromDeath);
    void ResetScore();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct InputState {
        bool movement = false;
        bool touch = false;
        bool controller = false;
        bool action = false;
    };
    void EnableDeviceInputs();

    bool m_InputsRecorded = false;
    InputState m_InputsBeforeDisable;
};

}  // namespace QuarnSoftware::Dunmarch
