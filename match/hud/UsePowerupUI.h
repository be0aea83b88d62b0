#pragma once
// The in-match button of one equipped power-up with its remaining uses. A button of a power-up
// that is not equipped removes itself; one without uses left turns red and ignores clicks.

#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "powerups/PowerupButton.h"

namespace engine {
class EventTrigger;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace QuarnSoftware::Utility {
class UIGradient;
}
namespace QuarnSoftware::Dunmarch::Powerups {
class PowerupManager;
}

namespace QuarnSoftware::Dunmarch::UI {

class UsePowerupUI : public Powerups::PowerupButton {
    DUNMARCH_COMPONENT(UsePowerupUI)
public:
    int Uses = 0;
    std::string PowerupName = "Grenade";
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::Image> Icon;
    // The button's two-colour gradient.
    engine::Handle<QuarnSoftware::Utility::UIGradient> UIGradient;
    engine::Color DisabledColor1{1, 0, 0, 1};
    engine::Color DisabledColor2{0.5f, 0, 0, 1};
    // Shown for a boosted power-up.
    engine::Handle<engine::GameObject> BoostedParticleSystem;
    // The scene's power-up manager, found when created.
    engine::Handle<Powerups::PowerupManager> PowerupManager;
    // The button's pointer events; the click entry is added when created.
    engine::Handle<engine::EventTrigger> EventTrigger;

    std::string ButtonPowerupName() const override { return PowerupName; }
    void DecrementUses();
    // The button's click.
    void UsePowerup();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowUses();
};

}  // namespace QuarnSoftware::Dunmarch::UI
