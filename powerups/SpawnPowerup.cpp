/*
 * Turns a trigger contact into a collected power-up. SetupFromScriptableObject loads the
 * configuration into the pickup, and OnTriggerEntered later finds the player behind the touching
 * collider, hands the pickup to that player's manager and switches the object off.
 */
#include "powerups/SpawnPowerup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerObject.h"
#include "powerups/PlayerPowerupManager.h"

namespace QuarnSoftware::Dunmarch::Powerups {

const engine::TypeInfo& SpawnPowerup::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<SpawnPowerup, ObjectPools::AutoReaddToPoolOnDisable>(
            "SpawnPowerup", [](auto& t) {
                t.Field("PowerupObject", &SpawnPowerup::PowerupObject)
                    .Field("Collider", &SpawnPowerup::Collider);
            });
    return type;
}

void SpawnPowerup::OnCreate() {
    Collider = GetGameObject().GetComponent<engine::Collider>();
}

void SpawnPowerup::SetupFromScriptableObject(std::shared_ptr<const PowerupScriptableObject> powerup) {
    // A null configuration keeps the object's old name but still replaces the stored asset below.
    // The name is read here because the pointer is moved away afterwards.
    if (powerup)
        GetGameObject().SetName(powerup->Name);
    PowerupObject.path.clear();
    PowerupObject.asset = std::move(powerup);
}

void SpawnPowerup::OnTriggerEntered(engine::Collider& other) {
    // A second contact reported after the pickup was switched off is ignored, so it is collected
    // once.
    if (!GetGameObject().ActiveInHierarchy())
        return;
    const PlayerObject* marker = other.GetGameObject().GetComponentInParent<PlayerObject>();
    Player* player = marker ? marker->Player.Get() : nullptr;
    if (!player)
        return;
    // Set before AddPowerup, so the manager receives a pickup that already names its collector.
    OwningPlayer = player->Id;
    if (PlayerPowerupManager* manager = player->PowerupManager.Get())
        manager->AddPowerup(*this);
    GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
