/*
 * Publishes guns built in memory and checks the order in which the game state then lists them, and
 * that the utility functions find the same gun objects by name. Guns go in through Publish and are
 * read back through GlobalGameVariables or Utils. That state outlives a single test, so the
 * fixture resets it before and after each one.
 */
#include "weapons/AllGunsCatalog.h"

#include <gtest/gtest.h>

#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Log.h"

namespace {

using namespace QuarnSoftware::Dunmarch;
using Guns::AllGunsCatalog;
using Guns::GunScriptableObject;
using Model::Guns::SlotType;

std::shared_ptr<GunScriptableObject> Gun(const char* name, int unlockLevel, bool autoUnlock) {
    auto gun = std::make_shared<GunScriptableObject>();
    gun->Name = name;
    gun->UnlockLevel = unlockLevel;
    gun->AutoUnlock = autoUnlock;
    return gun;
}

class AllGunsCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { Utility::GlobalGameVariables::ResetInstance(); }
    void TearDown() override {
        // Clears the installed catalogue, so guns published by one test cannot be found by the
        // next.
        Utility::GunCatalog::Install(nullptr);
        Utility::GlobalGameVariables::ResetInstance();
    }
    engine::LogCapture log;
};

TEST_F(AllGunsCatalogTest, GunsAreOrderedByLevelThenAutoUnlockedFirst) {
    // The null entry has to be dropped on publishing, because the loop below dereferences every
    // gun it reads.
    AllGunsCatalog::Publish({Gun("Bought", 5, false), Gun("Late", 30, true), Gun("Early", 1, true),
                             Gun("Free", 5, true), nullptr, Gun("AlsoBought", 5, false)});
    std::vector<std::string> order;
    for (const auto& gun : Utility::GlobalGameVariables::Instance().AllGuns)
        order.push_back(gun->Name);
    // Bought and AlsoBought tie on level 5 and on the flag, so they keep their published order;
    // Free shares the level but unlocks by itself and goes first.
    EXPECT_EQ(order, (std::vector<std::string>{"Early", "Free", "Bought", "AlsoBought", "Late"}));
    EXPECT_EQ(AllGunsCatalog::Compare(*Gun("a", 5, false), *Gun("b", 5, false)), 0);
    EXPECT_LT(AllGunsCatalog::Compare(*Gun("a", 5, true), *Gun("b", 5, false)), 0);
    EXPECT_GT(AllGunsCatalog::Compare(*Gun("a", 6, true), *Gun("b", 5, false)), 0);
}

TEST_F(AllGunsCatalogTest, RulesReachTheSlotsOfThePublishedGuns) {
    auto shotgun = Gun("Shotgun", 10, true);
    Guns::SlotModifierMap accuracy;
    accuracy.Slot = SlotType::Accuracy;
    for (auto [name, level] : {std::pair{"Standard", 1}, std::pair{"Half Choke", 5}}) {
        auto option = std::make_shared<Model::Guns::GunCustomizationOption>();
        option->Name = name;
        option->UnlockLevel = level;
        option->IsEquipped = level == 1;
        accuracy.Options.push_back(option);
    }
    // The slot map is copied into the gun, but its options are shared pointers, so the local map
    // still shows changes made through the catalogue.
    shotgun->CustomizationOptions.push_back(accuracy);
    AllGunsCatalog::Publish({shotgun});

    auto& game = Utility::GlobalGameVariables::Instance();
    game.PlayerStats.ShotgunExperience = 3000;  // gun level 5
    EXPECT_TRUE(Utility::Utils::IsGunUnlockUnlocked("Shotgun", "Half Choke"));
    game.PlayerStats.ShotgunExperience = 2999;
    EXPECT_FALSE(Utility::Utils::IsGunUnlockUnlocked("Shotgun", "Half Choke"));

    // Experience is still 2999 here, so Half Choke is locked; equipping it works all the same,
    // because the setter does not apply the unlock rule.
    Utility::Utils::SetGunSlotCustomization("Shotgun", 1, "Half Choke");
    EXPECT_FALSE(accuracy.Options[0]->IsEquipped);
    EXPECT_TRUE(accuracy.Options[1]->IsEquipped);
    // The shotgun has no map for slot 2 and no Minigun was published. Each call logs one error and
    // leaves the equipped option alone.
    Utility::Utils::SetGunSlotCustomization("Shotgun", 2, "Slug");
    Utility::Utils::SetGunSlotCustomization("Minigun", 1, "Standard");
    EXPECT_TRUE(accuracy.Options[1]->IsEquipped);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Unable to set slot"), 2u);
}

}  // namespace
