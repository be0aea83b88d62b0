#include "core/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/ConstantsErrorMessages.h"

namespace {

using QuarnSoftware::Dunmarch::Utility::Constants;

// The keyed user-data read asks for exactly these, in this order (backend wire format).
const char* const kUserDataKeys[] = {"Unlocked_DoubleDamage",
                                     "Unlocked_DoubleExperience",
                                     "Unlocked_Grenade",
                                     "Unlocked_AK74u",
                                     "Unlocked_Minigun",
                                     "Unlocked_M4A1",
                                     "Unlocked_Shotgun",
                                     "Unlocked_SMAW",
                                     "Unlocked_Flamethrower",
                                     "Unlocked_Health",
                                     "Unlocked_Invulnerability",
                                     "Unlocked_RapidFire",
                                     "Unlocked_PerfectAim",
                                     "Health_Equipped",
                                     "Grenade_Equipped",
                                     "DoubleExperience_Equipped",
                                     "DoubleDamage_Equipped",
                                     "Invulnerability_Equipped",
                                     "RapidFire_Equipped",
                                     "SelectedGun",
                                     "Minigun_Slot1",
                                     "Minigun_Slot2",
                                     "Minigun_Slot3",
                                     "Flamethrower_Slot1",
                                     "Flamethrower_Slot2",
                                     "Flamethrower_Slot3",
                                     "SMAW_Slot1",
                                     "SMAW_Slot2",
                                     "SMAW_Slot3",
                                     "AK74u_Slot1",
                                     "AK74u_Slot2",
                                     "AK74u_Slot3",
                                     "Shotgun_Slot1",
                                     "Shotgun_Slot2",
                                     "Shotgun_Slot3",
                                     "M4A1_Slot1",
                                     "M4A1_Slot2",
                                     "M4A1_Slot3",
                                     "Experience",
                                     "Level",
                                     "HighestLevel",
                                     "DamageDone",
                                     "DamageTaken",
                                     "Deaths",
                                     "LevelsCompleted",
                                     "PowerupsUsed",
                                     "BossesKilled",
                                     "ZombiesKilled",
                                     "HealthUsed",
                                     "DoubleDamageUsed",
                                     "DoubleExperienceUsed",
                                     "GrenadeUsed",
                                     "RapidFireUsed",
                                     "InvulnerabilityUsed",
                                     "M4A1Experience",
                                     "ShotgunExperience",
                                     "AK74uExperience",
                                     "SMAWExperience",
                                     "MinigunExperience",
                                     "FlamethrowerExperience"};

TEST(ConstantsTest, UserDataKeysAreTheSixtyOfTheKeyedReadInOrder) {
    const auto& keys = Constants::PLAYFAB_ALL_USER_DATA_KEYS;
    ASSERT_EQ(keys.size(), std::size(kUserDataKeys));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(keys[i]), kUserDataKeys[i]);
    }
    std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), 60u);
    EXPECT_EQ(unique.count("PerfectAim_Equipped"), 0u);
}

TEST(ConstantsTest, OddValuesAreKeptAsTheSystemHasThem) {
    EXPECT_FLOAT_EQ(Constants::COLOR_CCCCCC.r, 0.2f);
    EXPECT_FLOAT_EQ(Constants::COLOR_CCCCCC.g, 0.2f);
    EXPECT_FLOAT_EQ(Constants::COLOR_CCCCCC.b, 0.2f);
    EXPECT_FLOAT_EQ(Constants::COLOR_CCCCCC.a, 1.0f);
    EXPECT_EQ(std::string(Constants::REVIEWED_APPLICATION), "ReveiwedApplication");
    EXPECT_EQ(Constants::RENDER_QUEUE_TRANSAPRENT, 3000);
    EXPECT_EQ(Constants::BUILD_VERSION, "797");
}

TEST(ConstantsTest, BossDataTypesLeaveOutTheSpider) {
    const auto& bosses = Constants::DATA_TYPE_ALL_BOSSES;
    EXPECT_EQ(bosses.size(), 4u);
    EXPECT_EQ(std::count(bosses.begin(), bosses.end(), std::string("SpiderKills")), 0);
    EXPECT_EQ(std::count(bosses.begin(), bosses.end(), std::string(Constants::DATA_TYPE_GHOUL)), 1);
}

TEST(ConstantsTest, CurrencyLadderAscendsFrom100To500000) {
    const auto& steps = Constants::CurrencySpriteDisplay;
    ASSERT_EQ(steps.size(), 14u);
    EXPECT_EQ(steps.front().MaxAmount, 100);
    EXPECT_EQ(steps.front().ImageName, "coin_gold");
    EXPECT_EQ(steps.back().MaxAmount, 500000);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end(),
                               [](const auto& a, const auto& b) { return a.MaxAmount < b.MaxAmount; }));
}

TEST(ConstantsTest, EveryPowerupHasItsUsesPerMatch) {
    for (const char* powerup : Constants::ALL_POWERUPS) {
        SCOPED_TRACE(powerup);
        auto it = Constants::POWERUP_USES.find(powerup);
        ASSERT_NE(it, Constants::POWERUP_USES.end());
        EXPECT_GE(it->second, 2);
    }
}

TEST(ConstantsTest, ErrorTextsEndInTheContactLine) {
    using Errors = Constants::ErrorMessages;
    const std::string contact = Errors::PLEASE_CONTACT_US;
    EXPECT_TRUE(contact.starts_with("\n\nIf this problem persists please contact "));
    for (const std::string* text : {&Errors::BoostPowerup::MESSAGE, &Errors::GetIAP::MESSAGE,
                                    &Errors::StartGame::MESSAGE, &Errors::UnlockItem::MESSAGE}) {
        EXPECT_TRUE(text->ends_with(contact)) << *text;
    }
    // Two line breaks of its own before the contact line's two.
    EXPECT_NE(Errors::CollectAssignment::MESSAGE.find("Error: {0}.\n\n\n\nIf this problem"),
              std::string::npos);
    EXPECT_TRUE(Errors::Login::SUFFIX.starts_with(".\r\nAn internet connection is required to play."));
}

}  // namespace
