#pragma once
// A power-up pickup lying in the level: the player's body touching its trigger collects it.

#include <string>

#include "core/AutoReaddToPoolOnDisable.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Handle.h"
#include "powerups/PowerupScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Powerups {

class SpawnPowerup : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(SpawnPowerup)
public:
    engine::AssetRef<PowerupScriptableObject> PowerupObject;
    // Id of the collecting player.
    std::string OwningPlayer;
    engine::Handle<engine::Collider> Collider;

    // Names the object after the power-up and keeps it.
    void SetupFromScriptableObject(std::shared_ptr<const PowerupScriptableObject> powerup);
    void AddPlayer(const std::string& PlayerId) { OwningPlayer = PlayerId; }

    void OnTriggerEntered(engine::Collider& other) override;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
