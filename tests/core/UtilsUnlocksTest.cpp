/*
 * Checks when guns, skins and slot options count as unlocked and what an option costs. An unlock
 * can come from a level or from a flag in Game().UserData, whose field name is put together from
 * the gun and the option. The fixture installs a small gun catalog that gives the options their
 * unlock levels, and the tests then change levels and flags around it.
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

class UtilsUnlocksTest : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // Each entry is an option's display name and the gun level that unlocks it.
        catalog.guns["Shotgun"][SlotType::Accuracy] = {
            {"Standard", 1}, {"Long Barrel", 2}, {"Half Choke", 5}};
        catalog.guns["M4A1"][SlotType::AmmoType] = {{"Standard", 1}, {"Piercing Rounds", 9}};
        Utility::GunCatalog::Install(&catalog);
    }
    // A member of the fixture, so the installed pointer stays valid for the whole test body.
    FakeGunCatalog catalog;
};

TEST_F(UtilsUnlocksTest, SkinRuleNeedsStandardOrExactlyTwoParts) {
    Game().UserData.Glock_Unlocked_Golden = true;
    struct Case {
        const char* skin;
        bool unlocked;
    };
    // A name containing "Standard" anywhere is unlocked. Otherwise it must split at the
    // underscores into exactly two parts, gun and skin, and that gun's flag must be set:
    // Glock_Golden reads Glock_Unlocked_Golden. One part or three parts never match.
    const Case cases[] = {{"Glock_Standard", true},  {"Standard", true},       {"xStandardy_a_b", true},
                          {"Glock_Golden", true},    {"Deagle_Golden", false}, {"Golden", false},
                          {"Glock_Golden_2", false}, {"Glock_Pumpkin", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        EXPECT_EQ(Utils::IsSkinUnlocked(c.skin), c.unlocked);
    }
}

TEST_F(UtilsUnlocksTest, IsUnlockedTriesLadderThenPurchaseThenSkin) {
    Game().PlayerStats.Level = 10;
    EXPECT_TRUE(Utils::IsUnlocked("Shotgun"));
    EXPECT_FALSE(Utils::IsUnlocked("Minigun"));
    Game().UserData.Unlocked_Minigun = true;
    EXPECT_TRUE(Utils::IsUnlocked("Minigun"));
    EXPECT_FALSE(Utils::IsUnlocked("Flamethrower"));
    // Drops earlier messages, so the error expected below must come from the next lookup.
    log.Clear();
    Game().UserData.SMAW_Unlocked_Golden = true;
    // The purchase step looks for Unlocked_SMAW_Golden, logs that there is no such field, and the
    // skin step then succeeds. An unlocked skin therefore still leaves an error in the log.
    EXPECT_TRUE(Utils::IsUnlocked("SMAW_Golden"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Unable to find field: Unlocked_SMAW_Golden in UnlockStats!"));
}

TEST_F(UtilsUnlocksTest, SlotOptionUnlocksByPurchaseFlagOrGunLevel) {
    Game().PlayerStats.ShotgunExperience = 1000;  // gun level 3
    EXPECT_TRUE(Utils::IsGunUnlockUnlocked("Shotgun", "Long Barrel"));
    EXPECT_FALSE(Utils::IsGunUnlockUnlocked("Shotgun", "Half Choke"));
    // The flag is enough by itself: the option needs gun level 5 and the gun is at 3.
    Game().UserData.Shotgun_Unlocked_HalfChoke = true;
    EXPECT_TRUE(Utils::IsGunUnlockUnlocked("Shotgun", "Half Choke"));
    EXPECT_FALSE(Utils::IsGunUnlockUnlocked("Shotgun", "Compensator"));
    EXPECT_FALSE(Utils::IsGunUnlockUnlocked("Bazooka", "Long Barrel"));
    // Without a catalog the option has no known level, so gun level 3 no longer helps.
    Utility::GunCatalog::Install(nullptr);
    EXPECT_FALSE(Utils::IsGunUnlockUnlocked("Shotgun", "Long Barrel"));
}

TEST_F(UtilsUnlocksTest, OptionsStoredUnderOlderNamesAreFoundThroughTheAliasTable) {
    struct Case {
        const char* gun;
        const char* option;
        const char* stored;
    };
    // The first two rows show that the stored name depends on the gun: the same option lacks a "c"
    // for the M4A1 but not for the AK74u. The stored spelling has to match the UserData field
    // exactly.
    const Case cases[] = {{"M4A1", "Piercing Rounds", "PieringRounds"},
                          {"AK74u", "Piercing Rounds", "PiercingRounds"},
                          {"Flamethrower", "Napalm Fuel", "Napalm"},
                          {"Flamethrower", "LN2 Fuel", "LiquidNitrogen"},
                          {"SMAW", "Instant-arming Rocket", "InstantarmingRocket"},
                          {"Shotgun", "Semi-Auto", "SemiAuto"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_EQ(Utils::GetGunUnlockStoredName(c.gun, c.option), c.stored);
        std::string field = std::string(c.gun) + "_Unlocked_" + c.stored;
        EXPECT_TRUE(Game().UserData.StaticType().Find(&Game().UserData, field)) << field;
    }
    Game().UserData.M4A1_Unlocked_PieringRounds = true;
    EXPECT_TRUE(Utils::IsGunUnlockUnlocked("M4A1", "Piercing Rounds"));
    // The fixture's catalog has no Flamethrower, so the flag alone must unlock the option.
    Game().UserData.Flamethrower_Unlocked_LiquidNitrogen = true;
    EXPECT_TRUE(Utils::IsGunUnlockUnlocked("Flamethrower", "LN2 Fuel"));
}

TEST_F(UtilsUnlocksTest, DisplayNamesLoseBlanksAndHyphens) {
    EXPECT_EQ(Utils::ConvertGunUnlockDisplayNameToUnlockableName("Instant-arming Rocket"),
              "InstantarmingRocket");
    EXPECT_EQ(Utils::ConvertGunUnlockDisplayNameToUnlockableName("Semi-Auto"), "SemiAuto");
    EXPECT_EQ(Utils::ConvertGunUnlockDisplayNameToUnlockableName("50 Caliber Rounds"), "50CaliberRounds");
}

TEST_F(UtilsUnlocksTest, SlotOptionPriceFollowsItsUnlockLevel) {
    struct Case {
        int level;
        int cost;
    };
    // The price steps up at levels 5 and 8, and the cases take both sides of each step.
    const Case cases[] = {{1, 500}, {4, 500}, {5, 750}, {7, 750}, {8, 1000}, {10, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Utils::CalculateCostForGunUnlock(c.level), c.cost);
    }
}

TEST_F(UtilsUnlocksTest, CurrencyAndSpendingFlagComeFromTheGameState) {
    Game().Currency = 321;
    EXPECT_EQ(Utils::GetCurrencyAmount(), 321);
    EXPECT_FALSE(Utils::HasSpent5Dollars());
    // The answer follows this flag and not the currency amount.
    Game().UserData.Unlocked_FreeVideoTokens = true;
    EXPECT_TRUE(Utils::HasSpent5Dollars());
}

}  // namespace
