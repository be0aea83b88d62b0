/*
 * Prepares user data, a player level or a fake gun catalog and checks what the loadout helpers
 * read from it and write back. Gun, skin and powerup choices live in Game().UserData, in fields
 * named after the item plus a suffix such as _Skin or _Boosted, while slot options live in the
 * installed catalog. Setting a skin, slot or boost that has no match is reported by the return
 * value or the log.
 */
#include <gtest/gtest.h>

#include "FakeGunCatalog.h"
#include "GameStateFixture.h"
#include "core/Utils.h"

namespace {

using namespace QuarnSoftware::Dunmarch;
using Model::Guns::SlotType;
using Testing::FakeGunCatalog;
using Testing::GameStateFixture;
using Utility::Utils;

class UtilsLoadoutTest : public GameStateFixture {};

TEST_F(UtilsLoadoutTest, EquippedGunFallsBackToTheGlock) {
    struct Case {
        const char* selected;
        int level;
        bool bought;
        const char* equipped;
    };
    // A gun is usable when it is bought or when the level is high enough. The Minigun is refused
    // at level 10 unless bought but allowed at 30 without buying, the Shotgun is already available
    // at 10, and an unknown name fails even at 50.
    const Case cases[] = {{"", 1, false, "Glock"},           {"Minigun", 10, false, "Glock"},
                          {"Minigun", 10, true, "Minigun"},  {"Minigun", 30, false, "Minigun"},
                          {"Shotgun", 10, false, "Shotgun"}, {"Nothing", 50, false, "Glock"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " at " << c.level);
        Game().UserData.SelectedGun = c.selected;
        Game().UserData.Unlocked_Minigun = c.bought;
        Game().PlayerStats.Level = c.level;
        EXPECT_EQ(Utils::GetEquippedGun(), c.equipped);
        // Falling back also replaces the stored selection: after "Nothing" at level 50,
        // SelectedGun itself reads Glock.
        bool fellBack = std::string(c.equipped) == "Glock" && std::string(c.selected) != "";
        EXPECT_EQ(Game().UserData.SelectedGun, fellBack ? "Glock" : c.selected);
    }
}

TEST_F(UtilsLoadoutTest, SkinsAreReadAndWrittenThroughTheGunsSkinField) {
    EXPECT_EQ(Utils::GetEquippedGunSkin("Deagle"), "Standard");
    // There is no skin field for this gun. Reading then gives the gun's name plus _Standard
    // instead of plain Standard, while writing returns false.
    EXPECT_EQ(Utils::GetEquippedGunSkin("Bazooka"), "Bazooka_Standard");
    EXPECT_TRUE(Utils::SetGunSkin("Deagle", "Golden"));
    EXPECT_EQ(Game().UserData.Deagle_Skin, "Golden");
    EXPECT_TRUE(Utils::IsSkinEquipped("Deagle", "Golden"));
    EXPECT_FALSE(Utils::IsSkinEquipped("Deagle", "Standard"));
    EXPECT_FALSE(Utils::SetGunSkin("Bazooka", "Golden"));
    EXPECT_FALSE(Utils::IsSkinEquipped("Bazooka", "Golden"));
    // An emptied skin field counts as unreadable: the check answers false and logs an error.
    Game().UserData.Glock_Skin.clear();
    EXPECT_FALSE(Utils::IsSkinEquipped("Glock", ""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to read Glock_Skin from user data!"));
}

TEST_F(UtilsLoadoutTest, SlotCustomizationEquipsExactlyTheNamedOption) {
    FakeGunCatalog catalog;
    catalog.guns["SMAW"][SlotType::FireMode] = {{"Standard", 1, true}, {"Supercharged"}, {"The Big One"}};
    catalog.guns["SMAW"][SlotType::Accuracy] = {{"Standard", 1, true}};
    // Install receives the address of this local catalog, so the helpers change the same options
    // that the test inspects through its references.
    Utility::GunCatalog::Install(&catalog);
    // Number 3 selects the fire mode. Equipping one option clears the others, so Standard goes off
    // as The Big One comes on.
    Utils::SetGunSlotCustomization("SMAW", 3, "The Big One");
    const auto& fire = catalog.guns["SMAW"][SlotType::FireMode];
    EXPECT_FALSE(fire[0].equipped);
    EXPECT_FALSE(fire[1].equipped);
    EXPECT_TRUE(fire[2].equipped);
    // Any other number means the accuracy slot.
    Utils::SetGunSlotCustomization("SMAW", 7, "Nothing");
    // A name that matches no option still clears the slot, which leaves nothing equipped for
    // accuracy. The fire mode is not touched.
    EXPECT_FALSE(catalog.guns["SMAW"][SlotType::Accuracy][0].equipped);
    EXPECT_TRUE(fire[2].equipped);
}

TEST_F(UtilsLoadoutTest, SlotCustomizationOfAMissingGunOrSlotLogsAndChangesNothing) {
    FakeGunCatalog catalog;
    catalog.guns["SMAW"][SlotType::FireMode] = {{"Standard", 1, true}};
    Utility::GunCatalog::Install(&catalog);
    Utils::SetGunSlotCustomization("Bazooka", 1, "Standard");
    // The previous call fails for want of the gun, this one because the gun has no slot for number
    // 2. Each logs one error.
    Utils::SetGunSlotCustomization("SMAW", 2, "Standard");
    EXPECT_TRUE(catalog.guns["SMAW"][SlotType::FireMode][0].equipped);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Unable to set slot"), 2u);
}

TEST_F(UtilsLoadoutTest, EquippedPowerupsFollowTheFixedOrder) {
    // PerfectAim is set first but listed second, since the result follows a fixed order and not
    // the order of these calls.
    Game().UserData.PerfectAim_Equipped = true;
    Game().UserData.Health_Equipped = true;
    EXPECT_EQ(Utils::GetEquippedPowerups(), (std::vector<std::string>{"Health", "PerfectAim"}));
    EXPECT_TRUE(Utils::IsEquipped("PerfectAim"));
    EXPECT_FALSE(Utils::IsEquipped("Unlocked"));
    // Equipped and boosted are separate flags, so equipping Health does not boost it.
    EXPECT_FALSE(Utils::IsBoosted("Health"));
}

TEST_F(UtilsLoadoutTest, BoostingSetsTheFlagOrLogsAMissingOne) {
    Utils::SetBoosted("RapidFire", true);
    EXPECT_TRUE(Game().UserData.RapidFire_Boosted);
    EXPECT_TRUE(Utils::IsBoosted("RapidFire"));
    // No such field exists, so the call sets nothing and logs the full field name it looked for.
    Utils::SetBoosted("Jetpack", true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Unable to boost powerup because it's not in UserData: Jetpack_Boosted"));
}

}  // namespace
