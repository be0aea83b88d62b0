// The level's power-up pools for the in-match buttons.
#include "powerups/PowerupManager.h"

#include <gtest/gtest.h>

#include "player/Player.h"
#include "powerups/PowerupButton.h"
#include "powerups/PowerupRoundSource.h"
#include "tests/weapons/ArsenalFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Stands in for the round logic with a player list the test fills in and a health multiplier fixed
// at 1.
class FakeRound : public Powerups::PowerupRoundSource {
    DUNMARCH_COMPONENT(FakeRound)
public:
    std::vector<Player*> PowerupPlayers() override { return players; }
    float CurrentHealthMultiplier() override { return 1; }
    std::vector<Player*> players;
};

const engine::TypeInfo& FakeRound::StaticType() {
    // Built once, on the first call, and then returned by reference. The type names
    // PowerupRoundSource as its base, and the empty callback adds nothing to it.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeRound, Powerups::PowerupRoundSource>("FakeRound", [](auto&) {});
    return type;
}

// A button whose power-up name is a plain field, so a test can decide which power-up it belongs
// to.
class FakeButton : public Powerups::PowerupButton {
    DUNMARCH_COMPONENT(FakeButton)
public:
    std::string ButtonPowerupName() const override { return name; }
    std::string name;
};

const engine::TypeInfo& FakeButton::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeButton, Powerups::PowerupButton>("FakeButton", [](auto&) {});
    return type;
}

class PowerupManagerTest : public ArsenalFixture {
protected:
    // A manager with one holder: the power-up "DoubleDamage" whose usable object is the template
    // "Templates/Effects/Explosion" (root "Explosion"); buttons for "DoubleDamage" and "Grenade".
    Powerups::PowerupManager& MakeManager() {
        player = &MakePlayer();
        // Away from the origin, so the position check shows that a used power-up really appears at
        // the player.
        player->PlayerObject->GetTransform().SetPosition({3, 0, 4});
        engine::GameObject& object = world.CreateGameObject("PowerupManager");
        // The object stays inactive while it is put together, so the manager finds its round,
        // holders and buttons complete when it is switched on at the end. Equipped flags must
        // therefore be set before MakeManager is called.
        object.SetActive(false);
        auto& round = object.AddComponent<FakeRound>();
        round.players = {player};
        auto& manager = object.AddComponent<Powerups::PowerupManager>();
        manager.RoundSpawner = &round;
        auto config = std::make_shared<Powerups::PowerupScriptableObject>();
        config->Name = "DoubleDamage";
        Powerups::PowerupManager::PickupPowerupHolder holder;
        holder.Powerup.asset = config;
        holder.SpawnPrefab = "Templates/Effects/Explosion";
        manager.Powerups.push_back(holder);
        for (const char* name : {"DoubleDamage", "Grenade"}) {
            engine::GameObject& buttonObject = world.CreateGameObject(std::string(name) + " Button");
            auto& button = buttonObject.AddComponent<FakeButton>();
            button.name = name;
            manager.UIPowerups.emplace_back(&button);
        }
        manager.OnSpawnPowerup.Subscribe([this](const std::string& name) { alerts.push_back(name); });
        object.SetActive(true);
        return manager;
    }

    Player* player = nullptr;
    std::vector<std::string> alerts;
};

// Only DoubleDamage is equipped, so one pool is made and the Grenade button disappears. The pool
// and UsePowerup go by the name of the template's root, "Explosion", and not by the configured
// name "DoubleDamage"; the alert carries that same name.
TEST_F(PowerupManagerTest, EquippedPowerupsGetAPoolTheRestNothing) {
    Game().UserData.DoubleDamage_Equipped = true;
    Powerups::PowerupManager& manager = MakeManager();
    StepFrames(1);
    ASSERT_EQ(manager.Pools.size(), 1u);
    EXPECT_EQ(manager.Pools[0]->PoolName(), "Explosion Pool");
    EXPECT_NE(world.FindGameObject("DoubleDamage Button"), nullptr);
    EXPECT_EQ(world.FindGameObject("Grenade Button"), nullptr) << "buttons of power-ups not equipped go";
    manager.UsePowerup("Explosion");
    ASSERT_TRUE(manager.PowerupGameObject);
    EXPECT_EQ(manager.PowerupGameObject->GetTransform().Position(), engine::Vec3(3, 0, 4));
    EXPECT_EQ(alerts, std::vector<std::string>{"Explosion"});
}

// Covers two ways of having no pool: "Explosion" has a holder, but its power-up is not equipped,
// and "Grenade" has no holder at all. Neither may create an object or raise an alert.
TEST_F(PowerupManagerTest, UsingAPowerupWithoutAPoolDoesNothing) {
    Powerups::PowerupManager& manager = MakeManager();
    EXPECT_TRUE(manager.Pools.empty());
    manager.UsePowerup("Explosion");
    manager.UsePowerup("Grenade");
    EXPECT_FALSE(manager.PowerupGameObject);
    EXPECT_TRUE(alerts.empty());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
