#pragma once
// Feeds the alert banner: round events by kind (round start and boss round as warnings, round
// end and boss death as information, the player's death as a death alert, each with the event's
// own text) and the power-ups used ("Activated {0}!").

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "match/RoundSpawner.h"

namespace QuarnSoftware::Dunmarch::Powerups {
class PowerupManager;
}

namespace QuarnSoftware::Dunmarch::UI {

class Alert;

class AlertManager : public engine::Component {
    DUNMARCH_COMPONENT(AlertManager)
public:
    engine::Handle<Dunmarch::RoundSpawner> RoundSpawner;
    engine::Handle<Powerups::PowerupManager> PowerupManager;
    engine::Handle<UI::Alert> Alert;
    std::string PowerupSpawnedMessage = "Activated {0}!";

    void ShowInfoAlert(const std::string& Message);
    void ShowWarningAlert(const std::string& Message);
    void ShowDeathAlert(const std::string& Message);
    void ShowRoundAlert(Dunmarch::RoundSpawner::RoundEventType Type, const std::string& Message);
    void ShowPowerupAlert(const std::string& Powerup);

protected:
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
