/*
 * Turns match events into banner messages. At start it subscribes to the round controller and the
 * power-up manager; each event then passes through a method that picks the alert kind or builds
 * the text, and ends in the banner's ShowAlert, which does any queueing. A missing publisher or
 * banner only leaves its own route without effect.
 */
#include "match/hud/AlertManager.h"

#include "engine/base/Format.h"
#include "match/WhileAlive.h"
#include "match/hud/Alert.h"
#include "powerups/PowerupManager.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& AlertManager::StaticType() {
    using A = AlertManager;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<A, engine::Component>("AlertManager", [](auto& t) {
            t.Field("RoundSpawner", &A::RoundSpawner)
                .Field("PowerupManager", &A::PowerupManager)
                .Field("Alert", &A::Alert)
                .Field("PowerupSpawnedMessage", &A::PowerupSpawnedMessage);
        });
    return type;
}

void AlertManager::OnStart() {
    using Type = Dunmarch::RoundSpawner::RoundEventType;
    if (Powerups::PowerupManager* powerups = PowerupManager.Get()) {
        // The lambda works on the self that WhileAlive passes in; a captured this would dangle
        // once this component is destroyed.
        powerups->OnSpawnPowerup.Subscribe(WhileAlive(
            *this, [](AlertManager& self, const std::string& name) { self.ShowPowerupAlert(name); }));
    }
    if (Dunmarch::RoundSpawner* round = RoundSpawner.Get()) {
        round->OnRoundEvent.Subscribe(
            WhileAlive(*this, [](AlertManager& self, Type type, const std::string& message) {
                self.ShowRoundAlert(type, message);
            }));
    }
}

// This and the next two methods differ only in the kind they pass on, which selects the banner's
// colour from its MessageTypes.
void AlertManager::ShowInfoAlert(const std::string& Message) {
    if (UI::Alert* banner = Alert.Get())
        banner->ShowAlert(UI::Alert::AlertType::INFO, Message);
}

void AlertManager::ShowWarningAlert(const std::string& Message) {
    if (UI::Alert* banner = Alert.Get())
        banner->ShowAlert(UI::Alert::AlertType::WARNING, Message);
}

void AlertManager::ShowDeathAlert(const std::string& Message) {
    if (UI::Alert* banner = Alert.Get())
        banner->ShowAlert(UI::Alert::AlertType::DEATH, Message);
}

void AlertManager::ShowRoundAlert(Dunmarch::RoundSpawner::RoundEventType Type, const std::string& Message) {
    using T = Dunmarch::RoundSpawner::RoundEventType;
    // There is no default case, so a new event kind shows nothing until it is given a place here.
    switch (Type) {
        case T::START:
        case T::BOSS_SPAWN:
            ShowWarningAlert(Message);
            break;
        case T::END:
        case T::BOSS_DIE:
            ShowInfoAlert(Message);
            break;
        case T::PLAYER_DIE:
            ShowDeathAlert(Message);
            break;
    }
}

void AlertManager::ShowPowerupAlert(const std::string& Powerup) {
    // With the default template, a power-up named Shield gives "Activated Shield!".
    ShowInfoAlert(engine::Format(PowerupSpawnedMessage, Powerup));
}

}  // namespace QuarnSoftware::Dunmarch::UI
