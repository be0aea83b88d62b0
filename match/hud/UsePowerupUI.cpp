/*
 * Runs a power-up button from its creation to its last use. Creation checks that the power-up is
 * equipped, finds the manager, attaches the click and loads the number of uses; the start step
 * then displays that number. Each accepted click goes to the manager first and is then deducted,
 * and the deduction refreshes the label and, at zero, the colours.
 */
#include "match/hud/UsePowerupUI.h"

#include "core/Constants.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/WhileAlive.h"
#include "powerups/PowerupManager.h"
#include "ui_toolkit/UIGradient.h"

namespace QuarnSoftware::Dunmarch::UI {

using Dunmarch::Utility::Constants;
using Dunmarch::Utility::Utils;

const engine::TypeInfo& UsePowerupUI::StaticType() {
    using U = UsePowerupUI;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<U, Powerups::PowerupButton>("UsePowerupUI", [](auto& t) {
            t.Field("PowerupName", &U::PowerupName)
                .Field("Text", &U::Text)
                .Field("Icon", &U::Icon)
                .Field("UIGradient", &U::UIGradient)
                .Field("DisabledColor1", &U::DisabledColor1)
                .Field("DisabledColor2", &U::DisabledColor2)
                .Field("BoostedParticleSystem", &U::BoostedParticleSystem)
                .Field("EventTrigger", &U::EventTrigger)
                .Method("UsePowerup", &U::UsePowerup);
        });
    return type;
}

void UsePowerupUI::OnCreate() {
    if (!Utils::IsEquipped(PowerupName))
        GetWorld().Destroy(GetGameObject());
    PowerupManager = GetWorld().FindObjectOfType<Powerups::PowerupManager>();
    if (engine::EventTrigger* trigger = EventTrigger.Get())
        trigger->AddListener(
            engine::EventTriggerType::PointerClick,
            std::function<void()>(WhileAlive(*this, [](UsePowerupUI& self) { self.UsePowerup(); })));
    // The table of uses is keyed by name, so PowerupName must match an entry exactly. An unknown
    // name is logged and left with zero uses, which makes UsePowerup ignore its clicks.
    auto uses = Constants::POWERUP_USES.find(PowerupName);
    if (uses == Constants::POWERUP_USES.end()) {
        engine::Log::Error("Power-up button " + Name() + " names no power-up: \"" + PowerupName + "\"");
        Uses = 0;
        return;
    }
    Uses = uses->second;
    // Only this power-up turns its boost into an extra use, so a table value of 2 becomes 3. Other
    // boosted power-ups keep their table value.
    if (PowerupName == "Invulnerability" && Utils::IsBoosted(PowerupName))
        Uses += 1;
}

void UsePowerupUI::OnStart() {
    // Uses was settled in OnCreate, so the label starts with the final number, including the
    // boost.
    ShowUses();
    if (Utils::IsBoosted(PowerupName) && BoostedParticleSystem)
        BoostedParticleSystem->SetActive(true);
}

void UsePowerupUI::UsePowerup() {
    // This check keeps clicks from taking the count below zero; DecrementUses has none of its own.
    if (Uses <= 0)
        return;
    if (Powerups::PowerupManager* manager = PowerupManager.Get())
        manager->UsePowerup(PowerupName);
    DecrementUses();
}

void UsePowerupUI::DecrementUses() {
    Uses -= 1;
    ShowUses();
    QuarnSoftware::Utility::UIGradient* gradient = UIGradient.Get();
    // Going from 2 to 1 stops here with the colours unchanged; going from 1 to 0 continues and
    // switches to the disabled pair.
    if (Uses > 0 || !gradient)
        return;
    // Both colours have to be in place before the effect is toggled, because the toggle is what
    // makes them visible.
    gradient->m_color1 = DisabledColor1;
    gradient->m_color2 = DisabledColor2;
    // Switching the effect off and on rebuilds the mesh with the new colours.
    gradient->SetEnabled(false);
    gradient->SetEnabled(true);
}

void UsePowerupUI::ShowUses() {
    if (engine::Text* text = Text.Get())
        text->SetText(std::to_string(Uses));
}

}  // namespace QuarnSoftware::Dunmarch::UI
